// Scripted hops: straight across, the height from the curve as a share of the starting
// height difference, landing exactly on the end point; and the curve itself.
#include "game/run/jump.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "game/run/animation_curve.h"
#include "track_fixture.h"

namespace track_test {
namespace {

using engine::Vector3;

TEST(AnimationCurveTest, SamplesBetweenKeysAndHoldsTheEnds) {
    AnimationCurve none;
    // A curve without keys gives 0 instead of reading a key that is not there.
    EXPECT_EQ(none.Evaluate(0.3f), 0);

    // The keys are given out of order on purpose; the search between neighbours relies on sorted
    // times.
    AnimationCurve line = AnimationCurve::Linear({{1, 0}, {0, 1}, {0.5f, 3}});
    EXPECT_EQ(line.keys().front().time, 0) << "kept in time order";
    struct Case {
        float t, expected;
    };
    // Between keys the value runs straight: 0.25 is halfway from 1 to 3, so 2, and 0.75 halfway
    // from 3 to 0, so 1.5. Times before the first key or after the last hold the end values 1 and
    // 0.
    for (Case c : {Case{-1, 1}, Case{0, 1}, Case{0.25f, 2}, Case{0.5f, 3}, Case{0.75f, 1.5f},
                   Case{1, 0}, Case{2, 0}}) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(line.Evaluate(c.t), c.expected, 1e-5f);
    }

    AnimationCurve smooth = AnimationCurve::Smooth({{0, 1}, {0.5f, 3}, {1, 0}});
    EXPECT_NEAR(smooth.Evaluate(0.5f), 3, 1e-5f);
    EXPECT_NEAR(smooth.Evaluate(1), 0, 1e-5f);

    // A hop starts at 1, the starting height, peaks at the given value in the middle and ends at
    // 0, the landing height.
    AnimationCurve hop = AnimationCurve::Hop(2);
    EXPECT_NEAR(hop.Evaluate(0), 1, 1e-5f);
    EXPECT_NEAR(hop.Evaluate(0.5f), 2, 1e-5f);
    EXPECT_NEAR(hop.Evaluate(1), 0, 1e-5f);
    EXPECT_GT(hop.Evaluate(0.25f), 1);
}

class JumpTest : public TrackTest {
  protected:
    Jump& Hopper(Vector3 localStart, AnimationCurve curve) {
        // The parent sits away from the origin, so local and world positions differ and a hop that
        // mixed them up would miss its end point.
        engine::GameObject& parent = Make("Anchor", {100, 5, 100});
        engine::GameObject& object = Make("Hopper", {0, 0, 0}, &parent.transform());
        object.transform().SetLocalPosition(localStart);
        Jump& jump = object.AddComponent<Jump>();
        jump.jumpCurve = std::move(curve);
        return jump;
    }
};

TEST_F(JumpTest, HopsStraightAcrossWithTheCurveGivingTheHeightAndLandsExactly) {
    Jump& jump = Hopper({0, 2, 0}, AnimationCurve::Linear({{0, 1}, {1, 0}}));
    world.Frame(0);
    Vector3 end{4, 0, 6};
    // The height is the end height plus the curve value times the height difference at the start.
    // Here that is 0 + (1 - t) * 2, so 1.5 at t = 0.25.
    jump.DoJump(end, 1);
    // Drawn at t = 0 first.
    EXPECT_EQ(jump.transform().localPosition(), Vector3(0, 2, 0));
    for (int i = 0; i < 3; ++i) {
        world.Frame(0.25);
        float t = 0.25f * static_cast<float>(i + 1);
        SCOPED_TRACE(t);
        Vector3 at = jump.transform().localPosition();
        EXPECT_NEAR(at.x, 4 * t, 1e-4f);
        EXPECT_NEAR(at.y, 2 * (1 - t), 1e-4f);
        EXPECT_NEAR(at.z, 6 * t, 1e-4f);
    }
    // The fourth quarter completes the hop. The comparison is exact, because the landing must set
    // the end point itself and leave no rounding error.
    world.Frame(0.25);
    EXPECT_EQ(jump.transform().localPosition(), end);
    world.Frame(0.25);
    EXPECT_EQ(jump.transform().localPosition(), end) << "the hop has ended";
}

TEST_F(JumpTest, CurveAboveOneLiftsTheHopperOverItsStart) {
    Jump& jump = Hopper({0, 1, 0}, AnimationCurve::Hop(2.5f));
    world.Frame(0);
    // The height difference is 1 and the curve peaks at 2.5 in the middle, so two quarter-second
    // frames bring the hopper to 2.5, above its start at 1.
    jump.DoJump({0, 0, 3}, 1);
    world.Frame(0.25);
    world.Frame(0.25);
    EXPECT_NEAR(jump.transform().localPosition().y, 2.5f, 1e-4f);
}

TEST_F(JumpTest, HopBetweenEqualHeightsMovesOnlyAcross) {
    Jump& jump = Hopper({1, 1.5f, 0}, AnimationCurve::Hop(4));
    world.Frame(0);
    // With no height difference the curve is multiplied by zero, so even a peak of 4 leaves the
    // height at 1.5 throughout.
    jump.DoJump({-3, 1.5f, 2}, 0.5f);
    for (int i = 0; i < 40; ++i) {
        EXPECT_FLOAT_EQ(jump.transform().localPosition().y, 1.5f);
        Frames(1);
    }
    EXPECT_EQ(jump.transform().localPosition(), Vector3(-3, 1.5f, 2));
}

TEST_F(JumpTest, ZeroDurationDrawsTheStartThenLandsOnTheNextFrame) {
    Jump& jump = Hopper({0, 2, 0}, AnimationCurve::Linear({{0, 1}, {1, 0}}));
    Frames(1);
    // With no duration the call itself still shows the start; the end point is reached on the next
    // frame.
    jump.DoJump({5, 0, 5}, 0);
    EXPECT_EQ(jump.transform().localPosition(), Vector3(0, 2, 0));
    Frames(1);
    EXPECT_EQ(jump.transform().localPosition(), Vector3(5, 0, 5));
}

}  // namespace
}  // namespace track_test
