/*
 * Drives whole levels with the autopilot and judges them by the "success" or "fail" record they
 * leave in the trace. Each frame the autopilot steps first and the world runs after it, so its
 * input counts in that same frame. One test plays the level files found in the levels folder, each
 * in a world of its own; the others play short straight tracks that single out gates, gaps and the
 * finishing flight.
 */
#include "game/scenes/autopilot.h"

#include <gtest/gtest.h>

#include "game/scenes/game_scenes.h"
#include "run_fixture.h"

namespace run_test {
namespace {

class AutopilotTest : public RunTest {
  protected:
    // Runs the loaded level with the autopilot until it ends; the outcome record.
    nlohmann::json Drive(double seconds = 90) {
        Autopilot autopilot;
        // The limit uses unscaled time, so a change of the game's time scale cannot stretch or
        // shorten it.
        double until = engine::Time::unscaledTime() + seconds;
        while (engine::Time::unscaledTime() < until) {
            autopilot.Step();
            world.Frame(kFrame);
            if (!Runs("success").empty()) return Runs("success").front();
            if (!Runs("fail").empty()) return Runs("fail").front();
        }
        // A level that never ends gives a null record. Reading a value from it throws, so a
        // timeout cannot pass for a success.
        return {};
    }
};

TEST_F(AutopilotTest, EveryShippedLevelEndsInSuccess) {
    GameScenes::Catalogue catalogue = GameScenes::Find(GameScenes::LevelsFolder());
    auto files = catalogue.levels;
    for (const auto& [index, file] : catalogue.bonus) files.push_back(file);
    ASSERT_GE(files.size(), 8u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        engine::World level;
        level.RegisterScene(1, "Level", [file] { LevelSceneBuilder::BuildFromFile(file); });
        // The trace outlives the level's world. Without clearing it, the previous level's success
        // would end this one on its first frame.
        trace.Clear();
        level.Boot(1);
        Autopilot autopilot;
        nlohmann::json outcome;
        for (int frame = 0; frame < 60 * 90 && outcome.is_null(); ++frame) {
            autopilot.Step();
            level.Frame(kFrame);
            // Should both records appear in the same frame, the later "fail" replaces the success,
            // so the stricter outcome counts.
            for (const char* op : {"success", "fail"})
                if (!Runs(op).empty()) outcome = Runs(op).front();
        }
        ASSERT_FALSE(outcome.is_null()) << "the level never ended";
        EXPECT_EQ(outcome["op"], "success") << outcome.dump();
    }
}

TEST_F(AutopilotTest, SteersThroughGrowingGatesAndAroundShrinkingOnes) {
    Play(
        StraightLevel(80, R"([{"kind": "gate", "at": 20, "x": -1, "width": 1.8, "effect": "dress+"},
                               {"kind": "gate", "at": 20, "x": 1, "width": 1.8, "effect": "dress-"},
                               {"kind": "gate", "at": 40, "x": 1, "width": 1.8, "effect": "dress+"},
                               {"kind": "gate", "at": 40, "x": -1, "width": 1.8, "effect": "dress-"}])"));
    nlohmann::json outcome = Drive();
    ASSERT_EQ(outcome.value("op", ""), "success");
    // The growing gate is on the left at 20 and on the right at 40, so both are reached only by
    // crossing the track in between. A tutu of 2 is one step for each of them.
    EXPECT_EQ(outcome["tutu"], 2);
}

TEST_F(AutopilotTest, KeepsOffGapsAndTheEdge) {
    Play(
        StraightLevel(80, "[]", R"([{"kind": "gap", "from": 15, "to": 25, "left": -2, "right": 0.5},
                                     {"kind": "gap", "from": 35, "to": 45, "left": -0.5, "right": 2}])"));
    nlohmann::json outcome = Drive();
    EXPECT_EQ(outcome.value("op", ""), "success") << outcome.dump();
}

TEST_F(AutopilotTest, TapsThroughTheFinishingFlight) {
    ASSERT_NO_FATAL_FAILURE(Play(StraightLevel(30)));
    nlohmann::json outcome = Drive();
    ASSERT_EQ(outcome.value("op", ""), "success");
    EXPECT_GE(outcome["multiplier"].get<int>(), 7) << "a full tap meter carries the flight further";
}

}  // namespace
}  // namespace run_test
