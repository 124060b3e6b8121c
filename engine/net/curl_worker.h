#pragma once
// The desktop's HTTP transport: a background thread that runs GET transfers with libcurl.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http_transport.h"

namespace engine {

class CurlWorker final : public HttpTransport {
  public:
    CurlWorker();
    ~CurlWorker() override;
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    void Submit(std::shared_ptr<HttpTransfer> transfer) override;
    std::vector<std::shared_ptr<HttpTransfer>> TakeFinished() override;

  private:
    struct Active;
    void Run();
    void Begin(std::shared_ptr<HttpTransfer> transfer);
    void Finish(void* easy, int result);

    void* multi_ = nullptr;
    std::mutex mutex_;
    std::vector<std::shared_ptr<HttpTransfer>> queued_;
    std::vector<std::shared_ptr<HttpTransfer>> finished_;
    std::atomic<bool> stop_{false};
    // Only the worker thread touches these.
    std::vector<std::unique_ptr<Active>> active_;
    std::thread thread_;
};

}  // namespace engine
