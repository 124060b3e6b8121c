#pragma once
// Where real requests go: on the desktop our own client for plain http and libcurl for the
// rest, each on a worker thread (desktop_transport.cpp); the browser's fetch in the page
// (web/platform). It knows nothing of worlds or game state: it fills HttpTransfer records
// and hands finished ones back to the main thread.
#include <memory>
#include <string>
#include <vector>

#include "engine/net/http.h"

namespace engine {

struct HttpTransfer {
    static constexpr int kMaxRedirects = 5;

    HttpTransfer(std::string address, HttpTimeouts limits)
        : url(std::move(address)), timeouts(limits) {}
    const std::string url;
    const HttpTimeouts timeouts;
    // Fewer when a transfer goes on where another left off after redirects.
    int redirectsLeft = kMaxRedirects;
    // Written by the transport before the transfer is handed back.
    std::string error;  // empty when a reply came
    int status = 0;
    std::string body;
};

class HttpTransport {
  public:
    // Replies larger than this are cut off as an error rather than filling memory.
    static constexpr std::size_t kMaxBodyBytes = 16u << 20;
    static std::string TooLargeError(std::size_t limit = kMaxBodyBytes) {
        return "the reply is larger than " + std::to_string(limit) + " bytes";
    }

    // The platform's transport.
    static std::unique_ptr<HttpTransport> Make();

    // Stops at once: transfers still running are abandoned and never handed back.
    virtual ~HttpTransport() = default;
    virtual void Submit(std::shared_ptr<HttpTransfer> transfer) = 0;
    // The transfers finished since the last call, in the order they finished.
    virtual std::vector<std::shared_ptr<HttpTransfer>> TakeFinished() = 0;
};

}  // namespace engine
