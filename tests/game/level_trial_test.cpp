/*
 * Plays whole levels with an autopilot and compares the outcomes. One level full of gaps serves
 * both the repeat test and the skill test, and the plays differ in skill and seed. Equal seeds
 * must give equal runs, which is what makes the win counts over a fixed set of seeds repeatable.
 */
#include "game/scenes/level_trial.h"

#include <gtest/gtest.h>

#include "game/scenes/level_loader.h"
#include "run_fixture.h"

namespace run_test {
namespace {

// A narrow track with gaps on alternating sides, ice between and coins to chase.
LevelData GapLevel() {
    std::vector<LevelError> errors;
    // The track spans -1.7 to 1.7. A gap from -1.7 to 0.3 leaves 1.4 units on the right and one
    // from -0.3 to 1.7 leaves 1.4 on the left, so the player must change sides between gaps. The
    // coins lie on the side the next gap takes away: x -1 before the gap at 30, x 1 before the one
    // at 125.
    auto level = LevelLoader::Parse(R"({"paths": [{"anchors": [[0, 0, 0], [0, 0, 200]],
        "startDistance": 2, "width": 3.4, "stretches": [
          {"kind": "gap", "from": 30, "to": 38, "left": -1.7, "right": 0.3},
          {"kind": "ice", "from": 45, "to": 90},
          {"kind": "gap", "from": 60, "to": 68, "left": -0.3, "right": 1.7},
          {"kind": "gap", "from": 95, "to": 103, "left": -1.7, "right": 0.3},
          {"kind": "gap", "from": 125, "to": 133, "left": -0.3, "right": 1.7},
          {"kind": "gap", "from": 160, "to": 168, "left": -1.7, "right": 0.3}]}],
        "finish": {"platform": [0, 0, 210]},
        "objects": [{"kind": "coin", "at": 20, "x": -1, "count": 5},
                    {"kind": "coin", "at": 110, "x": 1, "count": 5}]})",
                                    "gaps.json", errors);
    // The message is built only on failure, so front() is not called on an empty list. A fatal
    // assertion would not compile in a function that returns a value.
    EXPECT_TRUE(errors.empty()) << errors.front().Describe();
    return *level;
}

TEST(LevelTrialTest, TheSameSeedPlaysTheSameRun) {
    LevelData level = GapLevel();
    const AutopilotSkill& casual = *AutopilotSkill::Named("casual");
    for (std::uint64_t seed : {1u, 7u}) {
        TrialOutcome a = LevelTrial::Play(level, casual, seed);
        TrialOutcome b = LevelTrial::Play(level, casual, seed);
        // Two runs that both stopped unfinished could match without proving anything.
        ASSERT_TRUE(a.ended);
        EXPECT_EQ(a.success, b.success);
        EXPECT_EQ(a.coins, b.coins);
        EXPECT_EQ(a.tutu, b.tutu);
        EXPECT_FLOAT_EQ(a.seconds, b.seconds);
    }
}

TEST(LevelTrialTest, SkillDecidesHowOftenTheGapsWin) {
    LevelData level = GapLevel();
    auto successes = [&](const char* skill) {
        int wins = 0;
        for (std::uint64_t seed = 1; seed <= 12; ++seed)
            wins += LevelTrial::Play(level, *AutopilotSkill::Named(skill), seed).success;
        return wins;
    };
    int expert = successes("expert"), casual = successes("casual");
    // The expert must clear the level on each of the 12 seeds, the casual player on 1 to 11 of
    // them.
    EXPECT_EQ(expert, 12);
    EXPECT_LT(casual, expert) << "a casual player falls into some gaps";
    EXPECT_GT(casual, 0);
}

TEST(LevelTrialTest, NamedSkillsAreTheThreePlayers) {
    for (const char* name : {"careful", "casual", "expert"}) {
        const AutopilotSkill* skill = AutopilotSkill::Named(name);
        ASSERT_NE(skill, nullptr) << name;
        EXPECT_FALSE(skill->perfect());
    }
    // An unknown name gives null, and "perfect" is no name: that skill comes from Perfect().
    EXPECT_EQ(AutopilotSkill::Named("perfect"), nullptr);
    EXPECT_TRUE(AutopilotSkill::Perfect().perfect());
}

}  // namespace
}  // namespace run_test
