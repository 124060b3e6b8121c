#pragma once
// Timed routines: coroutines owned by a component, resumed once a frame after Update.
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Component;
struct RoutineTask;

// What a suspended routine waits for. Every wait lasts at least until the next frame.
struct RoutineWait {
    enum class Kind { NextFrame, GameTime, RealTime, Until, While };
    Kind kind = Kind::NextFrame;
    int fromFrame = 0;
    double until = 0;
    std::function<bool()> predicate;
};

class Routine {
  public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(
                std::coroutine_handle<promise_type> self) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // co_await of a routine runs it to its end inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

    Handle release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_;
};

// Waits, for `co_await`.
struct Waiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> routine);
    void await_resume() const noexcept {}
};
Waiter NextFrame();
Waiter WaitForSeconds(float seconds);
Waiter WaitForSecondsRealtime(float seconds);
Waiter WaitUntil(std::function<bool()> predicate);
Waiter WaitWhile(std::function<bool()> predicate);

struct RoutineTask {
    std::uint64_t id = 0;
    engine::Handle owner;
    const Component* ownerPtr = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> current;
    RoutineWait wait;
    bool running = false;
    bool finished = false;
    bool cancelled = false;
};

// A started routine; reads as stopped once it ended or was stopped.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    bool running() const;
    explicit operator bool() const { return id_ != 0; }

  private:
    std::uint64_t id_ = 0;
};

class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait.
    RoutineHandle Start(const Component& owner, Routine routine);
    void Stop(std::uint64_t id);
    void StopOwnedBy(const Component* owner);
    bool Running(std::uint64_t id) const;
    std::size_t count() const;

    void ResumeAll();

  private:
    void Resume(RoutineTask& task);
    bool Ready(const RoutineTask& task) const;
    void Collect();

    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    std::uint64_t nextId_ = 1;
    int resuming_ = 0;
};

}  // namespace engine
