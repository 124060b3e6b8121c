#pragma once
// Our own HTTP/1.1 client for plain http addresses: one background thread that polls every
// running exchange's socket. It loads nothing beyond the C library, so a program that only
// ever asks http addresses never maps libcurl and its TLS chain. What it cannot fetch
// itself (https, also after a redirect) it hands off; the caller passes it on to libcurl.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http_exchange.h"
#include "engine/net/http_proxy.h"
#include "engine/net/http_transport.h"
#include "engine/net/wake_pipe.h"

namespace engine {

class HttpSocketWorker final : public HttpTransport {
  public:
    HttpSocketWorker();
    ~HttpSocketWorker() override;
    HttpSocketWorker(const HttpSocketWorker&) = delete;
    HttpSocketWorker& operator=(const HttpSocketWorker&) = delete;

    // Reads the proxy settings from the environment now, on the caller's thread.
    void Submit(std::shared_ptr<HttpTransfer> transfer) override;
    std::vector<std::shared_ptr<HttpTransfer>> TakeFinished() override;

    struct HandOff {
        std::shared_ptr<HttpTransfer> transfer;
        std::string url;        // where it goes on
        HttpTimeouts timeouts;  // what is left of its own
        int redirectsLeft = 0;
    };
    // Transfers to go on with libcurl, since the last call.
    std::vector<HandOff> TakeHandOffs();

  private:
    struct Queued {
        std::shared_ptr<HttpTransfer> transfer;
        ProxySettings proxies;
    };
    void Run();
    // Hands back the exchanges that are over.
    void Collect(std::vector<std::unique_ptr<HttpExchange>>& running);

    std::shared_ptr<WakePipe> wake_ = std::make_shared<WakePipe>();
    std::mutex mutex_;
    std::vector<Queued> queued_;
    std::vector<std::shared_ptr<HttpTransfer>> finished_;
    std::vector<HandOff> handOffs_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace engine
