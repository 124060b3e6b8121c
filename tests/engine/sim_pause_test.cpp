// A scenario's stay in the background: no frames meanwhile, the clocks running on.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/sim/scenario.h"
#include "engine/sim/scenario_runner.h"

namespace engine {
namespace {

// Reports game time per frame and real time at a pause or resume, so the scenario can compare the
// two clocks.
class PauseWatcher : public Behaviour<PauseWatcher> {
  public:
    void Update() override { Trace::Emit("update", {{"game", Time::time()}}); }
    void OnApplicationPause(bool paused) override {
        Trace::Emit("paused", {{"paused", paused}, {"real", Time::realtimeSinceStartup()}});
    }
};

TEST(ScenarioPause, SecondsInTheBackgroundPassWithNoFrameAndTheClocksRunOn) {
    ScenarioError error;
    // With a step of 0.1, frame 4 falls at 0.4 and the pause at 0.45 comes due before frame 5, so
    // real time reads 0.4. The 30 seconds pass without a frame and resume reads 30.4. Frame 5 then
    // stands at 30.5 on the run's clock but at 0.5 in game time, as the stay does not count as
    // play.
    auto scenario = ParseScenario(R"({"step": 0.1,
        "input": [{"at": 0.45, "pause": 30}],
        "stop": {"seconds": 31},
        "expect": [
            {"ev": "update", "f": 4},
            {"ev": "app", "op": "pause"},
            {"ev": "paused", "paused": true, "f": 4, "real": {"min": 0.39, "max": 0.41}},
            {"ev": "app", "op": "resume"},
            {"ev": "paused", "paused": false, "f": 4, "real": {"min": 30.39, "max": 30.41}},
            {"ev": "update", "f": 5, "t": {"min": 30.49, "max": 30.51},
             "game": {"min": 0.49, "max": 0.51}}]})",
                                  "pause.json", error);
    ASSERT_TRUE(scenario) << error.Describe();
    LogCapture quiet;
    World world;
    world.RegisterScene(0, "only", [] { CreateGameObject("w").AddComponent<PauseWatcher>(); });
    auto result = ScenarioRunner(*scenario).Run(world);
    EXPECT_TRUE(result.passed) << result.message;
    // Four frames before the pause, then six from 30.5 to 31.0.
    EXPECT_EQ(result.frames, 10) << "only the frames outside the background";
}

}  // namespace
}  // namespace engine
