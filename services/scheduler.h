#pragma once
// Timed work of the stand-ins on the engine's real-time clock, run once a frame at the
// frame's main-thread step, so headless runs with the stepped clock are reproducible.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/world.h"

namespace services {

class Scheduler final : public engine::WorldService {
  public:
    // Without a world nothing ever runs.
    Scheduler() = default;
    explicit Scheduler(engine::World& world);

    // Seconds of real time since start-up, as the stand-ins measure it.
    static double Now();

    // Runs `work` at the first pass at or after `realTime` (seconds since start-up). Work
    // added during a pass waits for the next one. Returns an id for Cancel.
    int At(double realTime, std::function<void()> work);
    int NextFrame(std::function<void()> work) { return At(Now(), std::move(work)); }
    void Cancel(int id);
    bool Pending(int id) const;
    // Runs at the start of every pass, before the timed work; kept across Reset.
    void EachFrame(std::function<void()> work);

    // Drops the timed work.
    void Reset();
    // One pass: the world calls it every frame.
    void Run();

  private:
    struct Task {
        int id;
        double due;
        std::uint64_t sequence;
        std::function<void()> work;
    };
    std::vector<Task> tasks_;
    std::vector<std::function<void()>> everyFrame_;
    int nextId_ = 1;
    std::uint64_t nextSequence_ = 1;
};

}  // namespace services
