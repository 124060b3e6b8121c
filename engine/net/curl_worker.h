#pragma once
// The HTTP transport for https (and what our own client leaves to it): a background thread
// that runs GET transfers with libcurl, which it loads itself.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http_transport.h"

namespace engine {

struct CurlLibrary;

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
    // On the worker: loads libcurl; false (every transfer refused) when it cannot.
    bool Start();
    void* Multi();
    void Run();
    void Begin(std::shared_ptr<HttpTransfer> transfer);
    void Finish(void* easy, int result);

    // Set once by the worker, under the mutex.
    const CurlLibrary* curl_ = nullptr;
    void* multi_ = nullptr;
    std::string failure_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<HttpTransfer>> queued_;
    std::vector<std::shared_ptr<HttpTransfer>> finished_;
    std::atomic<bool> stop_{false};
    // Only the worker thread touches these.
    std::vector<std::unique_ptr<Active>> active_;
    std::thread thread_;
};

}  // namespace engine
