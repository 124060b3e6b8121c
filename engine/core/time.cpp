/*
 * Keeps the game's clocks in one shared state. BeginFrame moves the frame clocks and adds the
 * scaled delta to a store of owed physics time. Each successful TakeFixedStep pays for one step,
 * which runs between BeginFixedStep and EndFixedStep; there deltaTime and time answer from the
 * fixed clock instead of the frame's. RealClock measures real seconds between calls.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace engine {
namespace {

struct TimeState {
    double time = 0, unscaledTime = 0, realtime = 0;
    double delta = 0, unscaledDelta = 0;
    double timeScale = 1;
    double fixedAccumulator = 0;
    double fixedTime = 0;
    int frameCount = 0;
    bool inFixedStep = false;
};

TimeState state;

}  // namespace

float Time::deltaTime() {
    return state.inFixedStep ? kFixedDeltaTime : static_cast<float>(state.delta);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(state.unscaledDelta);
}
float Time::time() {
    return static_cast<float>(state.inFixedStep ? state.fixedTime : state.time);
}
float Time::unscaledTime() {
    return static_cast<float>(state.unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(state.realtime);
}
float Time::timeScale() {
    return static_cast<float>(state.timeScale);
}
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, so game time can stop but not run backwards.
    state.timeScale = std::max(0.0f, scale);
}
int Time::frameCount() {
    return state.frameCount;
}
bool Time::inFixedTimeStep() {
    return state.inFixedStep;
}

void Time::Reset() {
    state = TimeState{};
}

void Time::BeginFrame(double realDelta) {
    realDelta = std::max(0.0, realDelta);
    state.frameCount += 1;
    state.realtime += realDelta;
    state.unscaledDelta = realDelta;
    state.unscaledTime += realDelta;
    // Clamped before scaling: a one second hitch at scale 2 gives 2/3 s of game time, enough for
    // 33 physics steps, while the unscaled clocks take the whole second.
    state.delta = std::min(realDelta, static_cast<double>(kMaximumDeltaTime)) * state.timeScale;
    state.time += state.delta;
    state.fixedAccumulator += state.delta;
}

void Time::PassInBackground(double seconds) {
    seconds = std::max(0.0, seconds);
    state.realtime += seconds;
    state.unscaledTime += seconds;
}

bool Time::TakeFixedStep() {
    // A small tolerance keeps 1/60 s frames from drifting a step late.
    constexpr double kEpsilon = 1e-9;
    if (state.fixedAccumulator + kEpsilon < kFixedDeltaTime) return false;
    // The remainder carries over: a 0.05 s frame pays for two steps and leaves 0.01 s.
    state.fixedAccumulator -= kFixedDeltaTime;
    return true;
}

void Time::BeginFixedStep() {
    state.inFixedStep = true;
    state.fixedTime += kFixedDeltaTime;
}

void Time::EndFixedStep() {
    state.inFixedStep = false;
}

double RealClock::NextDelta() {
    auto now = std::chrono::steady_clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        return 0;
    }
    double delta = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return delta;
}

}  // namespace engine
