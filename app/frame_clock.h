#pragma once
// The window loop's clock, watched: it keeps the length it gave for the coming frame and
// knows whether the world is inside a frame or between two (drawing, polling events).
#include "engine/core/time.h"

namespace engine {
class World;
}

class FrameClock final : public engine::Clock {
  public:
    // Watches `world`'s frames through `inner`; keep both alive while this is.
    FrameClock(engine::Clock& inner, engine::World& world);
    ~FrameClock() override;
    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;

    double NextDelta() override;
    // The length given for the frame now running (the last one asked for).
    double last() const { return last_; }
    // After a frame's end and before the next frame's length is asked for.
    bool betweenFrames() const { return between_; }

  private:
    engine::Clock& inner_;
    engine::World& world_;
    int system_ = 0;
    double last_ = 0;
    bool between_ = false;
};
