/*
 * Runs coroutines as tasks that advance from one wait to the next. Start runs a routine up to its
 * first wait; the awaited Waiter leaves its condition in the task, and ResumeAll continues the
 * task in a later frame once that condition holds. Awaiting another Routine makes it the task's
 * current coroutine, and its end returns control to the parent. Stopping just sets a flag; Collect
 * destroys the frames when no routine is executing.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

// A finished child transfers straight to the routine that awaited it. With no parent, or after
// cancellation, the no-op coroutine lets control fall back to the scheduler's Resume.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
    auto& promise = self.promise();
    if (promise.continuation && promise.task && !promise.task->cancelled) {
        promise.task->current = promise.continuation;
        return promise.continuation;
    }
    if (promise.task) promise.task->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the exception in flight so that the handlers below can tell its type.
        throw;
    } catch (const std::exception& error) {
        Log::Error(std::string("routine stopped by an exception: ") + error.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
    // The whole chain ends: an awaiting routine does not go on after a failed one.
    if (task) task->cancelled = true;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        // The source is left empty, so one Routine at a time owns the frame.
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// The child joins the parent's task, so waits inside it are stored where the scheduler looks.
// Returning its handle starts it at once, without waiting for a frame.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    auto& child = handle_.promise();
    child.task = parent.promise().task;
    child.continuation = parent;
    if (child.task) child.task->current = handle_;
    return handle_;
}

void Waiter::await_suspend(std::coroutine_handle<Routine::promise_type> routine) {
    if (auto* task = routine.promise().task) task->wait = std::move(wait);
}

namespace {
Waiter MakeWaiter(RoutineWait::Kind kind, double until = 0, std::function<bool()> predicate = {}) {
    RoutineWait wait;
    wait.kind = kind;
    // Recorded when the waiter is made; Ready uses it to hold the routine back for the rest of
    // this frame.
    wait.fromFrame = Time::frameCount();
    wait.until = until;
    wait.predicate = std::move(predicate);
    return Waiter{std::move(wait)};
}
}  // namespace

Waiter NextFrame() {
    return MakeWaiter(RoutineWait::Kind::NextFrame);
}
Waiter WaitForSeconds(float seconds) {
    // The deadline is fixed here: at time 10, a wait of 2 seconds ends at 12.
    return MakeWaiter(RoutineWait::Kind::GameTime, static_cast<double>(Time::time()) + seconds);
}
Waiter WaitForSecondsRealtime(float seconds) {
    return MakeWaiter(RoutineWait::Kind::RealTime,
                      static_cast<double>(Time::unscaledTime()) + seconds);
}
Waiter WaitUntil(std::function<bool()> predicate) {
    return MakeWaiter(RoutineWait::Kind::Until, 0, std::move(predicate));
}
Waiter WaitWhile(std::function<bool()> predicate) {
    return MakeWaiter(RoutineWait::Kind::While, 0, std::move(predicate));
}

bool RoutineHandle::running() const {
    auto* world = World::TryCurrent();
    return world && id_ != 0 && world->routines().Running(id_);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& task : tasks_)
        if (task->root) task->root.destroy();
}

RoutineHandle RoutineScheduler::Start(const Component& owner, Routine routine) {
    // The frame now belongs to the task, and Collect or the scheduler's destructor must destroy
    // it.
    auto root = routine.release();
    if (!root) return {};
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId_++;
    task->owner = owner.handle();
    task->ownerPtr = &owner;
    task->root = root;
    task->current = root;
    // Must be set before the first resume, because awaits and the final step reach the task
    // through the promise.
    root.promise().task = task.get();
    // The task lives on the heap, so this reference survives tasks_ growing when the routine
    // starts others.
    RoutineTask& started = *task;
    tasks_.push_back(std::move(task));
    Resume(started);
    return RoutineHandle(started.id);
}

void RoutineScheduler::Resume(RoutineTask& task) {
    World::ContextScope scope(task.owner);
    task.running = true;
    // A count, since a running routine can start another and so nest Resume. Collect does nothing
    // until it is back to zero.
    ++resuming_;
    task.current.resume();
    --resuming_;
    task.running = false;
    if (task.root.done()) task.finished = true;
}

bool RoutineScheduler::Ready(const RoutineTask& task) const {
    const auto& wait = task.wait;
    // A wait made in frame 7 is ready in frame 8 at the earliest, even for zero seconds.
    if (Time::frameCount() <= wait.fromFrame) return false;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameTime:
            // The small tolerance accepts a clock that rounding left just short of the deadline.
            return Time::time() + 1e-6 >= wait.until;
        case RoutineWait::Kind::RealTime:
            return Time::unscaledTime() + 1e-6 >= wait.until;
        case RoutineWait::Kind::Until:
            // An empty predicate never satisfies Until, whereas it lets While through.
            return wait.predicate && wait.predicate();
        case RoutineWait::Kind::While:
            return !wait.predicate || !wait.predicate();
    }
    return true;
}

void RoutineScheduler::ResumeAll() {
    // Routines started during this pass have already run up to their first wait.
    std::size_t count = tasks_.size();
    // Indexing copes with tasks_ growing while a routine runs; an iterator would be invalidated.
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks_[i];
        if (task.finished || task.cancelled) continue;
        if (!Object::IsAlive(task.owner)) {
            task.cancelled = true;
            continue;
        }
        bool ready = false;
        try {
            ready = Ready(task);
        } catch (const std::exception& error) {
            Log::Error(std::string("routine wait condition failed: ") + error.what());
            // A condition that throws ends its routine, as ready stays false and the task is
            // cancelled.
            task.cancelled = true;
        }
        if (ready) Resume(task);
    }
    Collect();
}

void RoutineScheduler::Stop(std::uint64_t id) {
    // A routine that stops itself still runs on to its next suspension; the flag then keeps it
    // from being resumed.
    for (auto& task : tasks_)
        if (task->id == id) task->cancelled = true;
    Collect();
}

// Matches by address without dereferencing the owner, so it does not depend on the owner's handle
// still being alive.
void RoutineScheduler::StopOwnedBy(const Component* owner) {
    for (auto& task : tasks_)
        if (task->ownerPtr == owner) task->cancelled = true;
    Collect();
}

bool RoutineScheduler::Running(std::uint64_t id) const {
    for (auto& task : tasks_)
        if (task->id == id) return !task->finished && !task->cancelled;
    return false;
}

std::size_t RoutineScheduler::count() const {
    return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](auto& task) {
        return !task->finished && !task->cancelled;
    }));
}

void RoutineScheduler::Collect() {
    // A frame still on the stack cannot be destroyed; it is collected on a later pass.
    if (resuming_ > 0) return;
    auto done = [](const std::unique_ptr<RoutineTask>& task) {
        return (task->finished || task->cancelled) && !task->running;
    };
    for (auto& task : tasks_)
        if (done(task)) {
            // Destroying the root frame also destroys its locals, and a Routine held there
            // destroys its own frame in turn.
            task->root.destroy();
            task->root = {};
        }
    std::erase_if(tasks_, done);
}

}  // namespace engine
