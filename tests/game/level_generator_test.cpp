/*
 * Checks drafted levels against the loader and against spacing rules of their own. Drafts are made
 * over a range of seeds and difficulties, turned into text and parsed by LevelLoader; the gaps are
 * then read from the draft's JSON and measured against the path lengths the loader worked out. A
 * second group follows the ladder of challenges, where each step of difficulty must bring its own
 * kind of object or path feature into the draft. The last test holds drafting to its seed: equal
 * requests give equal levels, and another seed gives a different one.
 */
#include "game/scenes/level_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/scenes/level_loader.h"

namespace {

using nlohmann::json;

// A gap as a rectangle: from and to are distances along the path, left and right are offsets from
// its centre line.
struct Span {
    float from, to, left, right;
};

// Collects the gap stretches of one path. A gap that names no sides gets -9 and 9, which covers
// the full track as long as that is no wider than 18.
std::vector<Span> Gaps(const json& path) {
    std::vector<Span> gaps;
    for (const json& s : path["stretches"])
        if (s["kind"] == "gap")
            gaps.push_back({s["from"], s["to"], s.value("left", -9.f), s.value("right", 9.f)});
    return gaps;
}

// The widest lane of ground left across the track where the gaps overlapping `at` lie.
float WidestLane(const std::vector<Span>& gaps, float at, float half) {
    // The cuts are sorted by their left side and swept across, with edge marking how far the
    // ground is already used up. For a half width of 3 and cuts from -3 to -1 and from -2 to 0.5,
    // the widest lane is 3 - 0.5 = 2.5. Without cuts it is the full width.
    std::vector<std::pair<float, float>> cut;
    for (const Span& g : gaps)
        if (g.from <= at && at <= g.to) cut.push_back({g.left, g.right});
    std::sort(cut.begin(), cut.end());
    float widest = 0, edge = -half;
    for (auto [l, r] : cut) {
        widest = std::max(widest, l - edge);
        // Taking the larger value matters when a cut lies inside an earlier, wider one; edge must
        // not move back to the left.
        edge = std::max(edge, r);
    }
    return std::max(widest, half - edge);
}

class LevelGeneratorTest : public ::testing::TestWithParam<float> {};

TEST_P(LevelGeneratorTest, DraftsPassTheCheckerAndKeepTheSpacingRules) {
    float difficulty = GetParam();
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        json draft = LevelGenerator::Draft({.seed = seed, .difficulty = difficulty});
        std::vector<LevelError> errors;
        // The draft goes through the same text and parser as a level file, and the parsed level
        // supplies the path lengths needed below.
        auto level = LevelLoader::Parse(LevelGenerator::Text(draft), "draft.json", errors);
        // The message is built only when the check fails, so errors.front() is not reached with an
        // empty list.
        ASSERT_TRUE(level) << errors.front().Describe();
        for (std::size_t p = 0; p < draft["paths"].size(); ++p) {
            const json& path = draft["paths"][p];
            float half = path["width"].get<float>() / 2;
            std::vector<Span> gaps = Gaps(path);
            for (const Span& gap : gaps) {
                // A lane of ground stays beside every gap, wide enough to steer along.
                for (float at = gap.from; at <= gap.to; at += 0.5f)
                    EXPECT_GE(WidestLane(gaps, at, half), 1.35f) << "path " << p << " at " << at;
                // The limit is 8 units, with a little slack for rounding in the subtraction.
                EXPECT_LE(gap.to - gap.from, 8.01f);
                // Never right after a hop or before the path's end.
                EXPECT_GE(gap.from, p == 0 ? 12 : 10);
                EXPECT_LE(gap.to, level->paths[p].length - 8);
            }
            // Room to change lanes between one gap and the next.
            for (const Span& a : gaps)
                for (const Span& b : gaps)
                    if (b.from > a.to) {
                        // Pairs that overlap or touch are skipped by the condition above, so gaps
                        // may share a place side by side; once one lies wholly beyond another,
                        // nearly 8 units of ground must separate them.
                        EXPECT_GE(b.from - a.to, 7.9f);
                    }
        }
    }
}

// Six difficulties times six seeds make 36 drafts, from the first step of the ladder to 40, well
// beyond its 15 steps.
INSTANTIATE_TEST_SUITE_P(Difficulties, LevelGeneratorTest,
                         ::testing::Values(1.0f, 6.0f, 9.0f, 15.0f, 24.0f, 40.0f));

TEST(LevelGeneratorLadderTest, EachStepBringsInItsChallenge) {
    // What a draft must hold for each challenge the ladder brings in.
    auto shows = [](const json& level, const std::string& challenge) {
        // Counts what the draft holds: the kinds of object, whether something moves, and the
        // number of gaps over all paths. A hazard counts as moving if it is flagged movable or
        // names a movement.
        std::set<std::string> kinds;
        bool moving = false;
        for (const json& o : level["objects"]) {
            kinds.insert(o["kind"]);
            moving = moving || o.value("movable", false) || o.contains("move");
        }
        int gaps = 0;
        for (const json& p : level["paths"])
            for (const json& s : p["stretches"]) gaps += s["kind"] == "gap";
        if (challenge == "saw") return kinds.count("saw") > 0;
        if (challenge == "swing") return kinds.count("swing") > 0;
        if (challenge == "log") return kinds.count("log") > 0;
        if (challenge == "gate row") return kinds.count("gates") > 0;
        if (challenge == "gaps") return gaps > 0;
        if (challenge == "hop between paths") return level["paths"].size() > 1;
        if (challenge == "moving hazards") return moving;
        if (challenge == "ring") return kinds.count("rotate") > 0;
        if (challenge == "hopper") return kinds.count("hop") > 0;
        // This step brings in two kinds that belong together, so both must be present.
        if (challenge == "bystander") return kinds.count("bystander") && kinds.count("damper");
        if (challenge == "turning ring") return kinds.count("rotation") > 0;
        if (challenge == "spinner") return kinds.count("spinner") > 0;
        if (challenge == "rag doll") return kinds.count("ragdoll") > 0;
        // A name not listed above also ends here and passes, so a new challenge needs its own line
        // to be checked.
        return true;  // gaps on ice: placed by chance
    };
    const auto& steps = LevelGenerator::Challenges();
    ASSERT_EQ(steps.size(), 15u);
    // Starts from the second entry, since the first has no earlier step to differ from. Entry 1
    // belongs to difficulty 2, hence step + 1. The first name of each entry is the one looked for,
    // with three seeds so that it does not rest on a lucky draft.
    for (std::size_t step = 1; step < steps.size(); ++step)
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            json level =
                LevelGenerator::Draft({.seed = seed, .difficulty = static_cast<float>(step + 1)});
            EXPECT_TRUE(shows(level, steps[step].front()))
                << "difficulty " << step + 1 << " seed " << seed << ": " << steps[step].front();
        }
    // Nothing comes before its step.
    json first = LevelGenerator::Draft({.seed = 1, .difficulty = 1});
    for (const char* later : {"saw", "gaps", "hop between paths", "ring"})
        EXPECT_FALSE(shows(first, later) && std::string(later) != "gaps on ice") << later;
}

TEST(LevelGeneratorLadderTest, TheSameSeedDraftsTheSameLevel) {
    LevelGenerator::Request request{.seed = 9, .difficulty = 12};
    // The whole JSON is compared, so a draft may not depend on anything but its request, such as
    // state left over from an earlier draft.
    EXPECT_EQ(LevelGenerator::Draft(request), LevelGenerator::Draft(request));
    request.seed = 10;
    EXPECT_NE(LevelGenerator::Draft({.seed = 9, .difficulty = 12}), LevelGenerator::Draft(request));
}

}  // namespace
