// The gate layout's random source: never more than `maxSequence` equal results in a row;
// and the immediate removal of the first child.
#include "game/run/gates_placement.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "track_fixture.h"

namespace track_test {
namespace {

class GatesPlacementTest : public TrackTest {
  protected:
    GatesPlacement& Placement(int maxSequence) {
        // Each call builds a new component, so the run counters of an earlier case do not carry
        // over.
        auto& placement = Make("Gates").AddComponent<GatesPlacement>();
        placement.maxSequence = maxSequence;
        return placement;
    }
};

TEST_F(GatesPlacementTest, NeverMoreThanMaxSequenceEqualResultsInARow) {
    for (int maxSequence : {1, 2, 3}) {
        SCOPED_TRACE(maxSequence);
        GatesPlacement& placement = Placement(maxSequence);
        // The start value -1 equals neither result, so the first draw always opens a run of length
        // 1.
        int previous = -1, run = 0, longest = 0, ones = 0;
        for (int i = 0; i < 5000; ++i) {
            int r = placement.GetRandom();
            ASSERT_TRUE(r == 0 || r == 1);
            run = r == previous ? run + 1 : 1;
            previous = r;
            longest = std::max(longest, run);
            ones += r;
        }
        // Equality checks both sides of the cap; 5000 draws make it practically certain that a run
        // of full length occurs. With a cap of 1 the results must simply alternate.
        EXPECT_EQ(longest, maxSequence) << "the cap is reached but never passed";
        // The wide band around 2500 rules out a source that strongly favours one value without
        // failing on ordinary chance.
        EXPECT_GT(ones, 1500);
        EXPECT_LT(ones, 3500);
    }
}

TEST_F(GatesPlacementTest, AfterAFullRunTheOtherValueComesWhateverIsDrawn) {
    struct Case {
        int conZero, conOne, expected;
    };
    // The two counters hold the length of the current run. Three ones at a cap of 3 force a 0,
    // after which conZero is 1 and conOne is back at 0.
    for (Case c : {Case{0, 3, 0}, Case{3, 0, 1}}) {
        // Twenty seeds make it very unlikely that free draws would give the expected value each
        // time.
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            engine::Random::InitState(seed);
            GatesPlacement& placement = Placement(3);
            placement.conZero = c.conZero;
            placement.conOne = c.conOne;
            EXPECT_EQ(placement.GetRandom(), c.expected);
            EXPECT_EQ(c.expected == 1 ? placement.conOne : placement.conZero, 1);
            EXPECT_EQ(c.expected == 1 ? placement.conZero : placement.conOne, 0);
        }
    }
}

TEST_F(GatesPlacementTest, DeleteRemovesTheFirstChildAtOnce) {
    GatesPlacement& placement = Placement(3);
    engine::GameObject& first = Make("First", {0, 0, 0}, &placement.transform());
    Make("Second", {0, 0, 0}, &placement.transform());
    engine::Ref<engine::GameObject> firstRef = first;
    placement.Delete();
    // No frame runs between the call and this check, so a removal put off to the end of the frame
    // would fail.
    EXPECT_FALSE(firstRef);
    ASSERT_EQ(placement.transform().childCount(), 1);
    EXPECT_EQ(placement.transform().GetChild(0)->gameObject().name(), "Second");
    placement.Delete();
    // Only one child was left before the previous call, so this one meets an empty parent and must
    // do nothing.
    placement.Delete();
    EXPECT_EQ(placement.transform().childCount(), 0);
}

}  // namespace
}  // namespace track_test
