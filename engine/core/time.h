#pragma once
// The frame clocks read by game code; advanced once per frame by the runtime.
#include <chrono>
#include <memory>

namespace engine {

class Time {
  public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    // Scaled frame delta; inside a physics step it is the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static float maximumDeltaTime() { return kMaximumDeltaTime; }
    static float timeScale();
    static void SetTimeScale(float scale);
    static int frameCount();
    static bool inFixedTimeStep();

    // Runtime side.
    static void Reset();
    static void BeginFrame(double realDelta);
    // Real time passes with no frame, as while the app is in the background: real and
    // unscaled time move on, game time does not.
    static void PassInBackground(double seconds);
    static void BeginFixedStep();
    static void EndFixedStep();
    // Game seconds of physics steps still owed for this frame.
    static bool TakeFixedStep();
};

// Source of real seconds for the frame loop.
class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since the previous call (the first call returns 0).
    virtual double NextDelta() = 0;
};

// Each frame lasts exactly `step` seconds: headless runs are reproducible.
class SteppedClock final : public Clock {
  public:
    explicit SteppedClock(double step = 1.0 / 60.0) : step_(step) {}
    double NextDelta() override { return step_; }
    void SetStep(double step) { step_ = step; }
    double step() const { return step_; }

  private:
    double step_;
};

class RealClock final : public Clock {
  public:
    double NextDelta() override;

  private:
    std::chrono::steady_clock::time_point last_{};
    bool started_ = false;
};

}  // namespace engine
