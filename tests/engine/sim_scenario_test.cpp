/*
 * Checks scenario files from JSON text to verdict. ParseScenario turns the text into a scenario or
 * an error with a file, a place and a reason; ScenarioRunner then plays it in a World, where
 * behaviours emit trace records that are matched against the expected and unwanted patterns. The
 * runs use simulated frames, so frame counts and times can be checked as exact numbers or narrow
 * ranges. A world needs its scene 0 registered before the run, since that is where the emitting
 * behaviours are created.
 */
#include <gtest/gtest.h>

#include "engine/core/app.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/datetime/date_time.h"
#include "engine/sim/scenario.h"
#include "engine/sim/scenario_runner.h"

namespace engine {
namespace {

// One faulty scenario and the error it must give. The place is compared exactly, while the reason
// need only occur somewhere in the message.
struct BadCase {
    const char* text;
    // A line and column when the text cannot be parsed as JSON, otherwise the slash-separated path
    // to the offending value, with "/" for the top level.
    const char* place;
    const char* reason;
};

TEST(ScenarioFile, RejectsMalformedInputNamingThePlaceAndReason) {
    // The first text has 24 characters and breaks off there, so its error is at column 25. The big
    // integers guard against silent wrapping: 4294967297 is 2^32 + 1 and would become 1 in 32
    // bits, and 18446744073709551615 is 2^64 - 1 and would become -1 as a signed 64-bit number.
    const BadCase cases[] = {
        {"{\"stop\": {\"seconds\": 1},", "line 1, column 25", "not valid JSON"},
        {"[]", "/", "expected an object"},
        {"{}", "/", "missing \"stop\""},
        {"{\"stop\": {}}", "/stop", "needs seconds, frames or when"},
        {"{\"stop\": {\"seconds\": \"soon\"}}", "/stop/seconds", "expected a number"},
        {"{\"stop\": {\"seconds\": 1}, \"stpe\": 0.1}", "/stpe", "unknown field"},
        {"{\"stop\": {\"seconds\": 1}, \"step\": 0}", "/step", "must be between"},
        {"{\"stop\": {\"seconds\": 1}, \"input\": [{\"at\": 1}]}", "/input/0",
         "needs exactly one of"},
        {"{\"stop\": {\"seconds\": 1}, \"input\": [{\"at\": 1, \"tap\": [1]}]}", "/input/0/tap",
         "expected a point"},
        {"{\"stop\": {\"seconds\": 1}, \"input\": [{\"tap\": [1, 2]}]}", "/input/0",
         "missing \"at\""},
        {"{\"stop\": {\"seconds\": 1}, \"input\": [{\"at\": 1, \"frame\": 2, \"tap\": [1, 2]}]}",
         "/input/0", "not both"},
        {"{\"stop\": {\"seconds\": 1}, \"input\": [{\"frame\": 0, \"tap\": [1, 2]}]}",
         "/input/0/frame", "must be between"},
        {"{\"stop\": {\"seconds\": 1}, \"input\": [{\"frame\": 1, \"pause\": \"yes\"}]}",
         "/input/0/pause", "expected true, false or seconds in the background"},
        {"{\"stop\": {\"seconds\": 1}, \"input\": [{\"at\": 1, \"pause\": 0}]}",
         "/input/0/pause", "must be between"},
        {"{\"stop\": {\"seconds\": 1}, \"steps\": [0.1, -1]}", "/steps/1", "must be between"},
        {"{\"stop\": {\"seconds\": 1}, \"prefs\": {\"level\": [1]}}", "/prefs/level",
         "expected an int, a float or a text"},
        {"{\"stop\": {\"seconds\": 1}, \"prefs\": {\"coin\": 9999999999}}", "/prefs/coin",
         "int out of range"},
        {"{\"stop\": {\"seconds\": 1}, \"expect\": [{\"index\": 1}]}", "/expect/0",
         "expected an object with \"ev\""},
        {"{\"stop\": {\"seconds\": 1}, \"localTime\": \"yesterday\"}", "/localTime",
         "not a date-time"},
        {"{\"stop\": {\"seconds\": 1e400}}", "line 1, column 27", "number overflow"},
        {"{\"stop\": {\"seconds\": 1}, \"prefs\": {\"coin\": 18446744073709551615}}", "/prefs/coin",
         "int out of range"},
        {"{\"stop\": {\"seconds\": 1}, \"prefs\": {\"coin\": {\"int\": 4294967297}}}",
         "/prefs/coin/int", "int out of range"},
        {"{\"stop\": {\"seconds\": 1}, \"seed\": 18446744073709551615}", "/seed",
         "must be between"},
        {"{\"stop\": {\"seconds\": 1}, \"expect\": [{\"ev\": \"a\", \"t\": {\"min\": \"1\"}}]}",
         "/expect/0/t/min", "expected a number"},
        {"{\"stop\": {\"when\": {\"ev\": \"a\", \"p\": {\"n\": {\"max\": \"x\"}}}}}",
         "/stop/when/p/n/max", "expected a number"},
    };
    for (const auto& bad : cases) {
        // Made anew for each case, so no place or reason is left over from the one before.
        ScenarioError error;
        EXPECT_FALSE(ParseScenario(bad.text, "s.json", error)) << bad.text;
        // The name is the label passed to ParseScenario; the scenario text itself comes from the
        // string.
        EXPECT_EQ(error.file, "s.json");
        EXPECT_EQ(error.place, bad.place) << bad.text;
        EXPECT_NE(error.reason.find(bad.reason), std::string::npos)
            << bad.text << " -> " << error.reason;
    }
}

TEST(ScenarioFile, ReadsAWellFormedScenario) {
    // Has to come before parsing: a top-level key that is not known is rejected, as "stpe" is in
    // the test above.
    AllowScenarioSection("kit");
    ScenarioError error;
    // The click at 2 is listed before the tap at 1 to show that the inputs get sorted. "ratio"
    // uses the object form to name its type, since a bare 1 would read as an int.
    auto scenario = ParseScenario(R"({
        "name": "n", "seed": 7, "step": 0.02, "screen": [720, 1280],
        "prefs": {"level": 3, "volume": 0.5, "who": "ana", "ratio": {"float": 1}},
        "input": [{"at": 2, "click": "Start"}, {"at": 1, "tap": [10, 20]}],
        "kit": {"readyAfter": 2},
        "stop": {"when": {"ev": "scene", "index": 1}, "grace": 0.5},
        "expect": [{"ev": "scene"}]
    })",
                                  "ok.json", error);
    ASSERT_TRUE(scenario) << error.Describe();
    EXPECT_EQ(scenario->seed, 7u);
    EXPECT_EQ(scenario->screenWidth, 720);
    ASSERT_EQ(scenario->inputs.size(), 2u);
    EXPECT_EQ(scenario->inputs[0].kind, ScenarioInput::Kind::Tap) << "inputs are sorted by time";
    // An allowed section is kept as JSON for its owner to interpret.
    EXPECT_EQ(scenario->sections["kit"]["readyAfter"], 2);
}

TEST(TracePatterns, MatchFieldsRangesAndSubsets) {
    // The patterns below are tried against this one record. It holds more than any of them asks
    // for, and the extra fields must not prevent a match.
    nlohmann::json record = {{"ev", "kit.event"}, {"t", 1.5}, {"params", {{"level", 3}, {"x", 1}}}};
    EXPECT_TRUE(Matches({{"ev", "kit.event"}}, record));
    // Nested objects are matched as subsets too: "x" is in the record but not in the pattern.
    EXPECT_TRUE(Matches({{"ev", "kit.event"}, {"params", {{"level", 3}}}}, record));
    EXPECT_FALSE(Matches({{"ev", "kit.event"}, {"params", {{"level", 4}}}}, record));
    // An object with "min" or "max" is a range, and either bound may stand alone: 1.5 lies within
    // 1.0 to 2.0, but below the 1.6 of the next pattern.
    EXPECT_TRUE(Matches({{"t", {{"min", 1.0}, {"max", 2.0}}}}, record));
    EXPECT_FALSE(Matches({{"t", {{"min", 1.6}}}}, record));
    EXPECT_FALSE(Matches({{"missing", 1}}, record));
}

class Emitter : public Behaviour<Emitter> {
  public:
    void Start() override { StartCoroutine(Run()); }

  private:
    // Static, so the coroutine uses no member of the behaviour. Its waits begin in the first
    // frame; at 60 frames a second, n 1 comes in frame 31 and n 2 in frame 61.
    static Routine Run() {
        co_await WaitForSeconds(0.5f);
        Trace::Emit("step", {{"n", 1}});
        co_await WaitForSeconds(0.5f);
        Trace::Emit("step", {{"n", 2}});
    }
};

// Parses and plays a scenario in a fresh world whose single scene holds an Emitter. The result is
// returned by value, because the world and the runner end with this function.
ScenarioResult RunWith(const std::string& json) {
    ScenarioError error;
    auto scenario = ParseScenario(json, "run.json", error);
    EXPECT_TRUE(scenario) << error.Describe();
    // Declared before the world and so destroyed after it, which means the capture is still in
    // place while the world is torn down.
    LogCapture quiet;
    World world;
    world.RegisterScene(0, "only", [] { CreateGameObject("e").AddComponent<Emitter>(); });
    ScenarioRunner runner(*scenario);
    return runner.Run(world);
}

TEST(ScenarioRun, DeviceClockStartsAtTheGivenLocalTimeAndRunsWithTheRun) {
    ScenarioError error;
    auto scenario = ParseScenario(
        R"({"localTime": "2026-12-24 23:59:00", "stop": {"seconds": 90}})", "clock.json", error);
    ASSERT_TRUE(scenario) << error.Describe();
    LogCapture quiet;
    World world;
    world.RegisterScene(0, "only", [] {});
    ScenarioRunner(*scenario).Run(world);
    // 23:59:00 plus 90 seconds crosses midnight into the next day. The first 19 characters are the
    // date and the time to the second; anything finer is cut off.
    EXPECT_EQ(DateTime::Now().ToString().substr(0, 19), "2026-12-25 00:00:30");
    // The clock set for the run stays in place after Run returns and is shared by the whole
    // program, so it is reset here for later tests.
    DateTime::SetNowProvider(nullptr);
}

TEST(ScenarioRun, PassesWhenExpectationsAppearInOrder) {
    // No step is given, and two seconds make 120 frames, so the default is 60 frames a second. The
    // second record is due around 1.02: one frame, then two waits of half a second.
    auto result = RunWith(R"({"stop": {"seconds": 2},
        "expect": [{"ev": "step", "n": 1}, {"ev": "step", "n": 2, "t": {"min": 0.99, "max": 1.05}}]})");
    EXPECT_TRUE(result.passed) << result.message;
    EXPECT_EQ(result.frames, 120);
}

TEST(ScenarioRun, NamesTheFirstUnmetExpectation) {
    // The order is reversed on purpose. Once n 2 has met the first expectation, the earlier n 1
    // can no longer meet the second, and the message counts expectations from one.
    auto result = RunWith(R"({"stop": {"seconds": 2},
        "expect": [{"ev": "step", "n": 2}, {"ev": "step", "n": 1}]})");
    EXPECT_FALSE(result.passed);
    EXPECT_NE(result.message.find("expectation 2 of 2 not met"), std::string::npos)
        << result.message;
}

TEST(ScenarioRun, FailsOnAnUnwantedEventAndStopsOnAMatch) {
    auto unwanted = RunWith(R"({"stop": {"seconds": 2}, "expectNot": [{"ev": "step", "n": 2}]})");
    EXPECT_FALSE(unwanted.passed);
    EXPECT_NE(unwanted.message.find("unwanted"), std::string::npos);

    // The run ends at n 1 in frame 31, before the unwanted n 2 could come in frame 61, so it
    // passes.
    auto early = RunWith(R"({"stop": {"when": {"ev": "step", "n": 1}},
        "expectNot": [{"ev": "step", "n": 2}]})");
    EXPECT_TRUE(early.passed) << early.message;
    EXPECT_EQ(early.frames, 31);  // the wait began at the first frame

    // "max" bounds the wait for a record that does not come. Reaching it is a failure, unlike
    // reaching "seconds".
    auto never = RunWith(R"({"stop": {"when": {"ev": "never"}, "max": 1}})");
    EXPECT_FALSE(never.passed);
    EXPECT_NE(never.message.find("maximum"), std::string::npos);
}

// Traces what each frame sees: its length, the pointer, the screen; and the app's pauses.
class FrameWatcher : public Behaviour<FrameWatcher> {
  public:
    void Update() override {
        // Uses the unscaled length, so the traced value is the recorded frame length whatever the
        // time scale.
        Trace::Emit("frame", {{"dt", Time::unscaledDeltaTime()},
                              {"down", Input::GetMouseButtonDown()},
                              {"x", Input::mousePosition().x},
                              {"w", Screen::width()}});
    }
    void OnApplicationPause(bool paused) override { Trace::Emit("paused", {{"paused", paused}}); }
};

TEST(ScenarioRun, RecordedFrameLengthsAndFrameStampedInputReplayFrameForFrame) {
    ScenarioError error;
    // "steps" gives frames 1 to 3 their lengths, and frame 4 falls back to "step", 0.01. A
    // recorded length may be 0, though "step" may not. Input stamped with a frame is applied
    // before that frame's update, so the press shows in frame 2 and the new width in frame 3,
    // while both pause calls still carry f 2 because frame 3 has not begun. The press is gone in
    // frame 3, as it counts as "down" for one frame.
    auto scenario = ParseScenario(R"({"step": 0.01, "steps": [0, 0.5, 0.25], "screen": [100, 200],
        "input": [{"frame": 3, "screen": [300, 400]}, {"frame": 2, "down": [10, 20]},
                  {"frame": 3, "pause": true}, {"frame": 3, "pause": false}],
        "stop": {"frames": 4},
        "expect": [
            {"ev": "frame", "f": 1, "dt": 0, "down": false, "w": 100},
            {"ev": "frame", "f": 2, "dt": 0.5, "down": true, "x": 10},
            {"ev": "paused", "f": 2, "paused": true},
            {"ev": "paused", "f": 2, "paused": false},
            {"ev": "frame", "f": 3, "dt": 0.25, "down": false, "w": 300},
            {"ev": "frame", "f": 4, "dt": 0.01}]})",
                                  "frames.json", error);
    ASSERT_TRUE(scenario) << error.Describe();
    LogCapture quiet;
    World world;
    world.RegisterScene(0, "only", [] { CreateGameObject("w").AddComponent<FrameWatcher>(); });
    auto result = ScenarioRunner(*scenario).Run(world);
    EXPECT_TRUE(result.passed) << result.message;
    EXPECT_EQ(result.frames, 4);
}

}  // namespace
}  // namespace engine
