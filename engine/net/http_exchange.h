#pragma once
// One transfer on our own client, as far as it can go without waiting: looks the host up,
// connects, sends the GET and reads the reply, following redirects. The worker polls its
// socket and steps it; an https address (or one this client does not speak) is handed off
// to libcurl with the time that is left.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/host_lookup.h"
#include "engine/net/http_proxy.h"
#include "engine/net/http_response_parser.h"
#include "engine/net/http_transport.h"
#include "engine/net/http_url.h"

namespace engine {

class HttpExchange {
  public:
    using Clock = std::chrono::steady_clock;
    enum class Outcome { Running, Finished, HandOff };

    HttpExchange(std::shared_ptr<HttpTransfer> transfer, ProxySettings proxies,
                 std::shared_ptr<WakePipe> wake, Clock::time_point now);
    ~HttpExchange();
    HttpExchange(const HttpExchange&) = delete;
    HttpExchange& operator=(const HttpExchange&) = delete;

    // The socket to poll (-1 while looking up) and what for.
    int fd() const { return fd_; }
    short events() const;
    // When to step even if the socket says nothing.
    Clock::time_point deadline() const;
    void Step(Clock::time_point now);

    Outcome outcome() const { return outcome_; }
    const std::shared_ptr<HttpTransfer>& transfer() const { return transfer_; }
    // On HandOff: where libcurl goes on from, and the time left at `now`.
    const std::string& handOffUrl() const { return url_; }
    HttpTimeouts TimeLeft(Clock::time_point now) const;

    // On HandOff: how many more redirects libcurl may follow.
    int redirectsLeft() const { return kMaxRedirects - redirects_; }

    static constexpr int kMaxRedirects = HttpTransfer::kMaxRedirects;

  private:
    enum class Phase { Resolving, Connecting, Sending, Receiving };

    void BeginLeg(std::string url, Clock::time_point now);
    void ConnectNext(Clock::time_point now);
    bool Connected();
    void Send();
    void Receive();
    void Replied(Clock::time_point now);
    bool TimedOut(Clock::time_point now);
    // When the leg's lookup and connecting must be over.
    Clock::time_point ConnectDeadline() const;
    long long MillisecondsSince(Clock::time_point then, Clock::time_point now) const;
    void Fail(std::string error);
    void CloseSocket();

    std::shared_ptr<HttpTransfer> transfer_;
    const ProxySettings proxies_;
    std::shared_ptr<WakePipe> wake_;
    const Clock::time_point start_;
    Outcome outcome_ = Outcome::Running;
    int redirects_ = 0;

    // The current leg: one address, one connection.
    std::string url_;
    Phase phase_ = Phase::Resolving;
    Clock::time_point legStart_;
    std::string peerHost_;  // the origin's or the proxy's, as errors name it
    int peerPort_ = 0;
    bool viaProxy_ = false;
    std::shared_ptr<HostLookup> lookup_;
    std::vector<SocketAddress> addresses_;
    std::size_t nextAddress_ = 0;
    Clock::time_point attemptDeadline_;  // when to go on to the next address
    int fd_ = -1;
    std::string request_;
    std::size_t sent_ = 0;
    std::optional<HttpResponseParser> reply_;
};

}  // namespace engine
