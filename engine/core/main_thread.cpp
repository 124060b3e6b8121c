/*
 * Hands work to whichever thread calls RunPending, through a list guarded by a mutex.
 */
#include "engine/core/main_thread.h"

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {
std::mutex queueMutex;
std::vector<std::function<void()>> queue;
}  // namespace

void MainThread::Post(std::function<void()> work) {
    std::lock_guard lock(queueMutex);
    queue.push_back(std::move(work));
}

void MainThread::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        // The lock covers just the swap, so work can call Post without deadlock; what it posts
        // waits for the next call.
        std::lock_guard lock(queueMutex);
        batch.swap(queue);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& error) {
            Log::Error(std::string("main-thread work failed: ") + error.what());
        }
    }
}

}  // namespace engine
