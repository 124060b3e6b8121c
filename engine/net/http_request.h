#pragma once
// One HTTP GET as game code sees it. Its state changes only at the frame's PreUpdate step,
// so a result reads the same for the whole frame.
#include <string>

namespace engine {

enum class HttpState { Pending, Done };

class HttpRequest {
  public:
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    HttpState state() const { return state_; }
    bool pending() const { return state_ == HttpState::Pending; }
    bool done() const { return state_ == HttpState::Done; }

    // Done without a reply (refused, timed out, unknown host, ...); error() says why.
    bool networkError() const { return done() && !error_.empty(); }
    const std::string& error() const { return error_; }
    // The reply's status; 0 while pending and when no reply came.
    int status() const { return status_; }
    // A reply came with an error status (400 and above).
    bool httpError() const { return done() && error_.empty() && status_ >= 400; }
    // A reply came with a success status (2xx).
    bool succeeded() const { return done() && error_.empty() && status_ >= 200 && status_ < 300; }
    const std::string& body() const { return body_; }

  private:
    friend class HttpService;
    void FinishWithReply(int status, std::string body);
    void FinishWithError(std::string error);

    std::string url_;
    HttpState state_ = HttpState::Pending;
    int status_ = 0;
    std::string body_;
    std::string error_;
};

}  // namespace engine
