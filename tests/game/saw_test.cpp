// Saws and swings: the triangle wave they slide on, its phase offset, and the saw's turn by
// a fixed step per frame.
#include "game/run/saw.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "game/run/ping_pong.h"
#include "game/run/swing.h"
#include "track_fixture.h"

namespace track_test {
namespace {

using engine::Vector3;

// Pins the triangle wave first, then the Saw and Swing components that slide on it. The movers are
// sampled at chosen engine times and their local x is compared with the wave, which runs from -2
// to 2 and back in four seconds. Turning is checked apart from sliding, since it counts frames and
// not seconds.
TEST(PingPongTest, RisesToTheLengthFallsBackAndRepeats) {
    struct Case {
        float t, length, expected;
    };
    // The wave repeats every 2 * length: with length 2, t = 3 is on the way down at 1, 6.5 wraps
    // to 2.5 and gives 1.5, and -1 wraps to 3 and gives 1. A zero or negative length yields 0.
    for (Case c :
         {Case{0, 2, 0}, Case{0.5f, 2, 0.5f}, Case{2, 2, 2}, Case{3, 2, 1}, Case{4, 2, 0},
          Case{5, 2, 1}, Case{6.5f, 2, 1.5f}, Case{-1, 2, 1}, Case{1, 0, 0}, Case{1, -3, 0}}) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(PingPong(c.t, c.length), c.expected, 1e-5f);
    }
}

class SawTest : public TrackTest {
  protected:
    Saw& MakeSaw(float offset, bool movable, bool rotatable, float rotationSpeed = 0) {
        engine::GameObject& anchor = Make("Anchor", {10, 1, 30});
        engine::GameObject& object = Make("Saw", {10, 1, 30}, &anchor.transform());
        // None of these is 0, so a saw that stays put can be told from one whose y and z were
        // forced to 0.
        object.transform().SetLocalPosition({0.5f, 0.7f, 0.3f});
        Saw& saw = object.AddComponent<Saw>();
        saw.offset = offset;
        saw.movable = movable;
        saw.rotatable = rotatable;
        saw.rotationSpeed = rotationSpeed;
        return saw;
    }
};

TEST_F(SawTest, OffsetSawRunsASecondAheadOnTheSameWave) {
    Saw& late = MakeSaw(0, true, false);
    Saw& early = MakeSaw(1, true, false);
    struct Sample {
        float time, lateX, earlyX;
    };
    // Engine time 0 is the first frame's, with no time passed yet.
    world.Frame(0);
    // Local x follows PingPong(2 * (time + offset), 4) - 2. At 0.25 s the late saw has 0.5 - 2 =
    // -1.5, and the early one 2.5 - 2 = 0.5.
    const Sample samples[] = {{0, -2, 0}, {0.25f, -1.5f, 0.5f}, {1, 0, 2}, {2, 2, 0},
                              {3, 0, -2}, {4, -2, 0},           {5, 0, 2}};
    // Times must rise, because the loop only steps the world forward.
    for (const Sample& s : samples) {
        while (engine::Time::time() < s.time - 1e-4f) world.Frame(0.25);
        SCOPED_TRACE(s.time);
        EXPECT_NEAR(late.transform().localPosition().x, s.lateX, 1e-4f);
        EXPECT_NEAR(early.transform().localPosition().x, s.earlyX, 1e-4f);
    }
    // Sliding forces the other two local axes to 0.
    EXPECT_EQ(late.transform().localPosition().y, 0);
    EXPECT_EQ(late.transform().localPosition().z, 0);
}

TEST_F(SawTest, TurnsByAFixedStepEachFrameWhateverTheFrameTime) {
    // Six frames last 0.1 s at the first step and 0.3 s at the second, yet both must end at 6 * 5
    // = 30 degrees.
    for (double step : {1.0 / 60, 1.0 / 20}) {
        SCOPED_TRACE(step);
        // A fresh world for each step, so the second saw starts unturned.
        engine::World local;
        engine::GameObject& object = local.CreateGameObject("Saw");
        Saw& saw = object.AddComponent<Saw>();
        saw.rotatable = true;
        saw.rotationSpeed = 5;
        for (int i = 0; i < 6; ++i) local.Frame(step);
        EXPECT_NEAR(saw.transform().localEulerAngles().z, 30, 1e-3f);
        EXPECT_EQ(saw.transform().localPosition(), Vector3(0, 0, 0)) << "not movable: stays put";
    }
}

TEST_F(SawTest, StillSawKeepsItsPlace) {
    // The speed of 5 must have no effect while rotatable is false.
    Saw& saw = MakeSaw(0, false, false, 5);
    Frames(30);
    EXPECT_EQ(saw.transform().localPosition(), Vector3(0.5f, 0.7f, 0.3f));
    EXPECT_NEAR(saw.transform().localEulerAngles().z, 0, 1e-4f);
}

TEST_F(SawTest, SwingsSlideInStepAndKeepTheirHeightAndDepth) {
    engine::GameObject& parent = Make("Gantry", {0, 3, 50});
    engine::GameObject& object = Make("Swing", {0, 0, 0}, &parent.transform());
    // The starting x of 1.5 does not shift the wave: x comes from time alone, while y and z are
    // kept, unlike on a sliding saw.
    object.transform().SetLocalPosition({1.5f, -1, 0.25f});
    Swing& swing = object.AddComponent<Swing>();
    // Has no parent and a different start, yet must match the first swing's x at each sample.
    engine::GameObject& other = Make("Other");
    Swing& second = other.AddComponent<Swing>();
    world.Frame(0);
    EXPECT_EQ(swing._pos, Vector3(1.5f, -1, 0.25f));
    for (auto [time, x] : {std::pair{1.0f, 0.0f}, {2.0f, 2.0f}, {3.0f, 0.0f}, {4.0f, -2.0f}}) {
        while (engine::Time::time() < time - 1e-4f) world.Frame(0.25);
        SCOPED_TRACE(time);
        EXPECT_NEAR(swing.transform().localPosition().x, x, 1e-4f);
        EXPECT_FLOAT_EQ(swing.transform().localPosition().y, -1);
        EXPECT_FLOAT_EQ(swing.transform().localPosition().z, 0.25f);
        EXPECT_NEAR(second.transform().localPosition().x, x, 1e-4f);
    }
}

}  // namespace
}  // namespace track_test
