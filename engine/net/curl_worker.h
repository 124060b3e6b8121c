#pragma once
// A background thread that runs GET transfers with libcurl. It knows nothing of worlds or
// game state: it fills CurlTransfer records and hands finished ones back.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http.h"

namespace engine {

struct CurlTransfer {
    CurlTransfer(std::string address, HttpTimeouts limits)
        : url(std::move(address)), timeouts(limits) {}
    const std::string url;
    const HttpTimeouts timeouts;
    // Written by the worker before the transfer is handed back.
    std::string error;  // empty when a reply came
    int status = 0;
    std::string body;
};

class CurlWorker {
  public:
    // Replies larger than this are cut off as an error rather than filling memory.
    static constexpr std::size_t kMaxBodyBytes = 16u << 20;

    CurlWorker();
    // Stops at once: transfers still running are abandoned and never handed back.
    ~CurlWorker();
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    void Submit(std::shared_ptr<CurlTransfer> transfer);
    // The transfers finished since the last call, in the order they finished.
    std::vector<std::shared_ptr<CurlTransfer>> TakeFinished();

  private:
    struct Active;
    void Run();
    void Begin(std::shared_ptr<CurlTransfer> transfer);
    void Finish(void* easy, int result);

    void* multi_ = nullptr;
    std::mutex mutex_;
    std::vector<std::shared_ptr<CurlTransfer>> queued_;
    std::vector<std::shared_ptr<CurlTransfer>> finished_;
    std::atomic<bool> stop_{false};
    // Only the worker thread touches these.
    std::vector<std::unique_ptr<Active>> active_;
    std::thread thread_;
};

}  // namespace engine
