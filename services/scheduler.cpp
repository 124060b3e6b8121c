/*
 * Runs timed work from a hook in the frame's PreUpdate phase: At queues a task, and Run takes the
 * due ones by due time, then by order of adding. Ids and sequence numbers keep rising across
 * Reset, so an id from before a reset can't cancel a newer task.
 */
#include "services/scheduler.h"

#include <algorithm>

#include "engine/core/time.h"

namespace services {
namespace {
// The stepped clock sums frames in floating point; 30 frames of 1/60 s must reach 0.5 s.
constexpr double kTolerance = 1e-6;
}  // namespace

Scheduler::Scheduler(engine::World& world) {
    world.AddSystem(engine::FramePhase::PreUpdate, [this] { Run(); });
}

double Scheduler::Now() {
    return engine::Time::realtimeSinceStartup();
}

int Scheduler::At(double realTime, std::function<void()> work) {
    int id = nextId_++;
    tasks_.push_back({id, realTime, nextSequence_++, std::move(work)});
    return id;
}

void Scheduler::Cancel(int id) {
    std::erase_if(tasks_, [id](const Task& task) { return task.id == id; });
}

bool Scheduler::Pending(int id) const {
    return std::any_of(tasks_.begin(), tasks_.end(),
                       [id](const Task& task) { return task.id == id; });
}

void Scheduler::EachFrame(std::function<void()> work) {
    everyFrame_.push_back(std::move(work));
}

void Scheduler::Reset() {
    tasks_.clear();
}

void Scheduler::Run() {
    const std::uint64_t passStart = nextSequence_;
    for (std::size_t i = 0; i < everyFrame_.size(); ++i) {
        // A copy, since the work may call EachFrame, and a growing vector would move the function
        // while it runs.
        auto work = everyFrame_[i];
        work();
    }
    // One due task at a time: a task may cancel or add others.
    for (;;) {
        const double now = Now() + kTolerance;
        auto next = tasks_.end();
        for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
            if (it->sequence >= passStart || it->due > now) continue;
            if (next == tasks_.end() || it->due < next->due ||
                (it->due == next->due && it->sequence < next->sequence))
                next = it;
        }
        if (next == tasks_.end()) return;
        // Moved out and erased before the call, so the work can change the list freely and no
        // longer counts as pending while it runs.
        auto work = std::move(next->work);
        tasks_.erase(next);
        work();
    }
}

}  // namespace services
