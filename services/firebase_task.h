#pragma once
// An asynchronous result of Firebase that completes on a worker thread; continuations are
// handed to the engine's main thread.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/main_thread.h"

namespace Firebase {

template <class T>
class Task {
  public:
    using Continuation = std::function<void(const Task&)>;

    bool IsCompleted() const {
        std::lock_guard lock(state_->mutex);
        return state_->done;
    }
    // Waits for the result when the task has not completed yet.
    T Result() const {
        std::unique_lock lock(state_->mutex);
        state_->completed.wait(lock, [this] { return state_->done; });
        return state_->result;
    }

    // Runs `continuation` on the main thread, at the first frame step after the task
    // completed (or after this call, when it already had). Dropped when the services were
    // reset or the world ended in between.
    void ContinueWithOnMainThread(Continuation continuation) const {
        if (!continuation) return;
        std::unique_lock lock(state_->mutex);
        if (!state_->done) {
            state_->continuations.push_back(std::move(continuation));
            return;
        }
        lock.unlock();
        Post(state_, std::move(continuation));
    }

    // The producer's side.
    static Task Make(std::weak_ptr<void> life) {
        Task task;
        task.state_->life = std::move(life);
        return task;
    }
    void Complete(T result) const {
        std::vector<Continuation> waiting;
        {
            std::lock_guard lock(state_->mutex);
            state_->result = std::move(result);
            state_->done = true;
            waiting.swap(state_->continuations);
        }
        state_->completed.notify_all();
        for (auto& continuation : waiting) Post(state_, std::move(continuation));
    }

  private:
    struct State {
        std::mutex mutex;
        std::condition_variable completed;
        bool done = false;
        T result{};
        std::vector<Continuation> continuations;
        std::weak_ptr<void> life;
    };

    Task() : state_(std::make_shared<State>()) {}
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

    static void Post(const std::shared_ptr<State>& state, Continuation continuation) {
        engine::MainThread::Post([state, continuation = std::move(continuation)] {
            if (state->life.expired()) return;
            continuation(Task(state));
        });
    }

    std::shared_ptr<State> state_;
};

}  // namespace Firebase
