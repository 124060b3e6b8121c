/*
 * Runs the dancer along the paths, over the hop between two of them and through the final flight,
 * and checks distances, poses, sounds, time scale and multiplier. A run begins when a test sets
 * gameStarted; frames then pass until a state is reached or a time limit expires. At the end of
 * the last path the follower takes off, accepts taps for a while and lands, and the success record
 * in the trace holds the multiplier. The tap meter is tested apart from a run, by setting
 * takeInput directly.
 */
#include "game/run/path_follower.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "run_fixture.h"

namespace run_test {
namespace {

// A level of two straight paths along +z with a hop of about 8 units between them.
std::string TwoPathLevel() {
    // The first path is left one unit before its end, at 50, and the second begins at 58, which
    // makes the hop 8 units long.
    return R"({"paths": [
                 {"anchors": [[0, 0, 0], [0, 0, 51]], "startDistance": 2, "endJumpPower": 3, "width": 4},
                 {"anchors": [[0, 0, 58], [0, 0, 100]], "width": 4}],
               "finish": {"platform": [0, 0, 110]}})";
}

class FollowerTest : public RunTest {
  protected:
    // Press and release each get a frame of their own, so one tap moves the world on by two
    // frames.
    void Tap() {
        engine::InputEvent down;
        down.kind = engine::InputEvent::Kind::PointerDown;
        engine::Input::Feed(down);
        world.Frame(kFrame);
        engine::InputEvent up;
        up.kind = engine::InputEvent::Kind::PointerUp;
        engine::Input::Feed(up);
        world.Frame(kFrame);
    }
    bool Succeeded() const { return !Runs("success").empty(); }
};

TEST_F(FollowerTest, WaitsUntilTheRunStarts) {
    ASSERT_NO_FATAL_FAILURE(Play(StraightLevel()));
    engine::Vector3 start = player->transform().position();
    RunFor(1);
    EXPECT_EQ(player->transform().position(), start);
    // The count begins at the path's start distance of 2, not at 0.
    EXPECT_FLOAT_EQ(follower->totalDistanceTravelled, 2);
}

TEST_F(FollowerTest, RunsAtTenUnitsASecondAlongThePath) {
    ASSERT_NO_FATAL_FAILURE(Play(StraightLevel()));
    director->gameStarted = true;
    RunFor(2);
    EXPECT_NEAR(follower->distanceTravelled, 2 + 20, 0.2);
    // The path runs along z from 0, so the distance on it and the z position are the same number.
    EXPECT_NEAR(player->transform().position().z, follower->distanceTravelled, 0.01);
}

TEST_F(FollowerTest, ALevelWithOnePathGoesStraightIntoTheFinish) {
    ASSERT_NO_FATAL_FAILURE(Play(StraightLevel(60)));
    director->gameStarted = true;
    ASSERT_TRUE(RunUntil([&] { return player->isFlying; }, 10));
    // The take-off comes one unit before the end of the 60-unit path. The upper limit allows for
    // the step of a single frame.
    EXPECT_GE(follower->distanceTravelled, 59 - 0.01f);
    EXPECT_LT(follower->distanceTravelled, 59.2f);
    EXPECT_FALSE(player->inputEnabled);
    EXPECT_EQ(follower->currentPath, 1) << "no hop on the way";
    ASSERT_TRUE(RunUntil([&] { return Succeeded(); }, 10));
    // Size 0 and no taps: the landing is 45 units past the end platform.
    EXPECT_EQ(Runs("success").front()["multiplier"], 5);
    // The slow motion of the flight must be over once the run has succeeded.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(FollowerTest, HopsToTheNextPathWithoutCountingTheFlight) {
    ASSERT_NO_FATAL_FAILURE(Play(TwoPathLevel()));
    director->gameStarted = true;
    ASSERT_TRUE(RunUntil([&] { return player->isFlying; }, 10));
    float before = follower->totalDistanceTravelled;
    float jump = follower->jumpTime;
    // A hop of a little over 8 units at speed 10 lasts 0.8 of the time the straight line takes.
    EXPECT_NEAR(jump, 8.1f / 10 * 0.8f, 0.05f);
    // The distance on the path starts again from 0 at take-off, while the total keeps its value
    // until the dancer lands.
    EXPECT_EQ(follower->distanceTravelled, 0);
    // Stops two frames short of the landing pose. The four frames below then cross that moment
    // with two to spare.
    RunFor(jump - 0.2 - 2 * kFrame);
    EXPECT_NE(player->curTutuClip, "land");
    RunFor(4 * kFrame);
    EXPECT_EQ(player->curTutuClip, "land") << "the landing pose starts 0.2 s before touching down";
    ASSERT_TRUE(RunUntil([&] { return !player->isFlying; }, 1));
    EXPECT_FLOAT_EQ(follower->totalDistanceTravelled, before);
    EXPECT_EQ(follower->currentPath, 2);
    EXPECT_NEAR(player->transform().position().z, 58, 0.05);
    // The dancer touches down 0.2 below the path, and following the path corrects the height a
    // frame later.
    EXPECT_NEAR(player->transform().position().y, -0.2f, 0.05);
    Frames(1);
    EXPECT_NEAR(player->transform().position().y, 0, 0.01) << "back on the path on the next frame";
}

TEST_F(FollowerTest, TheHopTheFlightEachTapAndTheLandingSoundInTurn) {
    ASSERT_NO_FATAL_FAILURE(Play(TwoPathLevel()));
    director->gameStarted = true;
    ASSERT_TRUE(RunUntil([&] { return follower->takeInput; }, 20));
    // Taps count once takeInput is set, so these three must give exactly three tap sounds between
    // the flight and the multiplier.
    for (int i = 0; i < 3; ++i) Tap();
    ASSERT_TRUE(RunUntil([&] { return Succeeded(); }, 20));
    std::vector<std::string> cues;
    for (const auto& record : trace.Of("sound")) {
        cues.push_back(record["cue"]);
        EXPECT_EQ(record["by"], "PathFollower");
    }
    EXPECT_THAT(cues, ::testing::ElementsAre("hop", "finish_flight", "finish_tap", "finish_tap",
                                             "finish_tap", "multiplier"));
}

TEST_F(FollowerTest, GameOverComesShortlyBeforeTheLastPathEnds) {
    ASSERT_NO_FATAL_FAILURE(Play(StraightLevel(60)));
    director->gameStarted = true;
    ASSERT_TRUE(RunUntil([&] { return director->gameOver; }, 10));
    EXPECT_FALSE(player->isFlying);
    // For 60 units pathLength is 55, so the game is over about four units before the take-off at
    // 59.
    EXPECT_NEAR(follower->totalDistanceTravelled, director->pathLength, 0.2);
    EXPECT_LT(follower->distanceTravelled, follower->trackLength);
}

// Both limits are inclusive. Without taps they are equal, as the landing is then fixed by the size
// alone.
struct FlightCase {
    int tutu;
    bool tapping;
    int lowest, highest;
};

class FlightTest : public FollowerTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(FlightTest, TheLandingSetsTheMultiplier) {
    ASSERT_NO_FATAL_FAILURE(Play(StraightLevel(40)));
    // The size has to be set before the take-off, which works out the flight from it.
    player->currentTutu = GetParam().tutu;
    director->gameStarted = true;
    ASSERT_TRUE(RunUntil([&] { return follower->takeInput; }, 10));
    // Size 5 flies for 5 * 0.2 + 1.5 = 2.5 s and 20 units further; size 0 flies for 1.5 s with no
    // extra distance.
    EXPECT_FLOAT_EQ(follower->endJumpTime, GetParam().tutu * 0.2f + 1.5f);
    EXPECT_FLOAT_EQ(follower->endJumpDis, GetParam().tutu * 4.0f);
    EXPECT_TRUE(director->sideBar->activeSelf());
    // The limit uses unscaled time, because slow motion would stretch a limit in game time.
    double until = engine::Time::unscaledTime() + 10;
    while (!Succeeded() && engine::Time::unscaledTime() < until) {
        if (GetParam().tapping && follower->takeInput)
            Tap();
        else
            world.Frame(kFrame);
    }
    ASSERT_TRUE(Succeeded());
    EXPECT_FALSE(director->sideBar->activeSelf());
    int multiplier = Runs("success").front()["multiplier"];
    EXPECT_GE(multiplier, GetParam().lowest);
    EXPECT_LE(multiplier, GetParam().highest);
}

// The 20 extra units of size 5 raise the untapped multiplier from 5 to 7. Tapping raises it
// further for either size.
INSTANTIATE_TEST_SUITE_P(Sizes, FlightTest,
                         ::testing::Values(FlightCase{0, false, 5, 5}, FlightCase{5, false, 7, 7},
                                           FlightCase{5, true, 9, 10}, FlightCase{0, true, 6, 8}));

class TapMeterTest : public FollowerTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Play(StraightLevel()));
        // The run is not started, so the dancer stands still and the meter changes through taps
        // and draining alone.
        follower->takeInput = true;
    }
};

TEST_F(TapMeterTest, EachTapRaisesTheMeterAndItDrains) {
    Tap();
    // The press adds 0.1, and the frame of the release already drains 0.2 per second from it.
    EXPECT_NEAR(follower->barEnd, 0.1f - 0.2f * kFrame, 1e-4);
    for (int i = 0; i < 9; ++i) Tap();
    // Ten presses, and the meter drained on the ten frames between them.
    float afterTaps = 1.0f - 10 * 0.2f * static_cast<float>(kFrame);
    EXPECT_NEAR(follower->barEnd, afterTaps, 1e-4);
    RunFor(1);
    EXPECT_NEAR(follower->barEnd, afterTaps - 0.2f, 0.005f);
    // Six seconds would drain 1.2, more than is left, so the meter has to stop at 0.
    RunFor(6);
    EXPECT_FLOAT_EQ(follower->barEnd, 0);
    EXPECT_NEAR(follower->endDelta, 0, 1e-3);
    // The bar on screen shows the smoothed value, not the raw one.
    EXPECT_FLOAT_EQ(director->sideBarFiller->fillAmount(), follower->endDelta);
}

TEST_F(TapMeterTest, ALongFrameSnapsTheSmoothedMeterToTheRawOne) {
    for (int i = 0; i < 5; ++i) Tap();
    EXPECT_LT(follower->endDelta, follower->barEnd);
    // Quick taps leave the smoothed value behind. A frame of 0.15 s must bring it exactly level
    // and not past the raw one.
    world.Frame(0.15);
    EXPECT_FLOAT_EQ(follower->endDelta, follower->barEnd);
}

TEST_F(FollowerTest, TheSlowMotionEndsAtFullSpeedEvenWhenTheSceneChanges) {
    ASSERT_NO_FATAL_FAILURE(Play(StraightLevel(20), 0, 2));
    director->gameStarted = true;
    ASSERT_TRUE(RunUntil([&] { return engine::Time::timeScale() < 1; }, 10));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    // The scene is replaced in the middle of the slow motion. The time scale is global, so the
    // next scene would run at 0.2 if it were not put back.
    world.LoadSceneNow(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(FollowerTest, UpdatePositionPutsTheDancerOnTheCurrentPath) {
    ASSERT_NO_FATAL_FAILURE(Play(StraightLevel()));
    follower->UpdatePosition(12);
    EXPECT_NEAR(player->transform().position().z, 12, 1e-3);
    // The ease is the fourth power here: 0.5 * 0.5 * 0.5 * 0.5 = 0.0625.
    EXPECT_FLOAT_EQ(PathFollower::SetEase(0.5f), 0.0625f);
}

}  // namespace
}  // namespace run_test
