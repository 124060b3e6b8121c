#pragma once
// Drives a world headless through a scenario with the stepped clock and checks its trace.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/input.h"
#include "engine/sim/scenario.h"

namespace engine {

class World;

struct ScenarioResult {
    bool passed = false;
    std::string message;  // the first unmet expectation, or a summary
    int frames = 0;
    double seconds = 0;
    bool stoppedEarly = false;  // the frame hook ended the run; expectations not checked
};

class ScenarioRunner {
  public:
    explicit ScenarioRunner(const Scenario& scenario) : scenario_(scenario) {}

    // Clicks a UI object by name as a player would; false when there is none to click.
    void SetClicker(std::function<bool(const std::string&)> clicker) {
        clicker_ = std::move(clicker);
    }
    // Called before every frame while the scenario asks for the autopilot.
    void SetAutopilot(std::function<void()> autopilot) { autopilot_ = std::move(autopilot); }
    // Called after every frame (a window draws it there); returning false ends the run.
    void SetFrameHook(std::function<bool()> hook) { frameHook_ = std::move(hook); }

    // Boots the world at the scenario's start scene and runs until a stop condition.
    ScenarioResult Run(World& world);

    // Run in steps, for a host whose loop calls in once a frame (a browser page): Begin
    // boots the world; around each frame of the scenario's step come BeforeFrame
    // (autopilot, due inputs; the answer is the frame's step) and AfterFrame (the frame
    // hook; true once the run is to stop); Finish checks the expectations. Run is exactly
    // these steps.
    void Begin(World& world);
    double BeforeFrame(World& world);
    bool AfterFrame();
    ScenarioResult Finish();

  private:
    // The inputs due by `until` (seconds) and those stamped with `frame`, before that frame.
    void FeedInputs(World& world, double until, double step, int frame);
    void Apply(World& world, const ScenarioInput& input, double until, double step);
    // Each record is matched as it is traced and then let go, so a long run keeps no trace.
    void Observe(const nlohmann::json& record);
    std::string CheckExpectations() const;

    const Scenario& scenario_;
    std::function<bool(const std::string&)> clicker_;
    std::function<void()> autopilot_;
    std::function<bool()> frameHook_;
    std::size_t expectMet_ = 0;                         // expectations met in order so far
    std::vector<std::optional<std::string>> unwanted_;  // first record matching each expectNot
    bool stopSeen_ = false;
    std::size_t nextInput_ = 0;
    std::size_t nextFrameInput_ = 0;
    std::vector<std::pair<double, InputEvent>> delayed_;
    int sink_ = -1;
    int logSink_ = -1;
    std::optional<double> stopAt_;
    bool timedOut_ = false;
    ScenarioResult result_;
};

}  // namespace engine
