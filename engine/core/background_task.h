#pragma once
// Work that may run off the main thread: on a thread of its own where there are threads,
// on the main thread when joined where there are none (the browser). Either way it has
// run when Join returns.
#include <functional>
#include <utility>

namespace engine {

class BackgroundTask {
  public:
    explicit BackgroundTask(std::function<void()> work) : join_(Start(std::move(work))) {}
    // Joins.
    ~BackgroundTask() { Join(); }
    BackgroundTask(BackgroundTask&& other) noexcept : join_(std::exchange(other.join_, nullptr)) {}
    BackgroundTask& operator=(BackgroundTask&& other) noexcept {
        Join();
        join_ = std::exchange(other.join_, nullptr);
        return *this;
    }

    void Join() {
        if (auto join = std::exchange(join_, nullptr)) join();
    }

  private:
    // The platform's part: starts the work, and answers what waits for its end.
    static std::function<void()> Start(std::function<void()> work);

    std::function<void()> join_;
};

}  // namespace engine
