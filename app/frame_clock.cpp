/*
 * Tells a running frame from the gap after it: an end-of-frame system raises the flag, and asking
 * for a length lowers it.
 */
#include "app/frame_clock.h"

#include "engine/core/world.h"

FrameClock::FrameClock(engine::Clock& inner, engine::World& world) : inner_(inner), world_(world) {
    system_ = world_.AddSystem(engine::FramePhase::EndOfFrame, [this] { between_ = true; });
}

FrameClock::~FrameClock() {
    world_.RemoveSystem(system_);
}

double FrameClock::NextDelta() {
    last_ = inner_.NextDelta();
    between_ = false;
    return last_;
}
