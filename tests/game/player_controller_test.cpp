// The player's dancer: steering, gates and the tutu, ice, the alternating ground and rival
// checks, falling, and the protected revive.
#include "game/run/player_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dancer_fixture.h"
#include "engine/core/trace.h"
#include "engine/path/bezier_path.h"
#include "engine/path/path_creator.h"
#include "engine/physics/sphere_collider.h"
#include "game/run/ai.h"
#include "game/run/consumed_on_touch.h"
#include "game/run/saw.h"
#include "game/run/tutu_color.h"

namespace dancer_test {
namespace {

using engine::Vector3;

// Drives a dancer through simulated touches, frames and trigger volumes and checks her state,
// animation, effects and sounds. Most tests lay ground, take a running player from the fixture,
// run frames and then read her public fields; leaving out the ground is how a fall is caused.
// Rival, Gate and SawAtFeet place the things she meets. Ground and rival checks fall on alternate
// frames, so two frames are the least that surely include both. Tests that loop over cases destroy
// all objects and run one more frame before the next case, so that no earlier player or gate is
// left in the scene.
class PlayerControllerTest : public DancerTest {
  protected:
    // A rival's collider on the AI layer, `ahead` units in front of the dancer and `side`
    // units to her right.
    engine::GameObject& Rival(float side, float ahead, bool withAI = true) {
        engine::GameObject& rival = world.CreateGameObject("Rival");
        rival.SetLayer(engine::LayerMask::NameToLayer("AI"));
        rival.transform().SetPosition({side, 0, ahead});
        // The box is raised by half its height, so the rival stands on the ground and reaches up
        // to 2.
        rival.AddComponent<engine::BoxCollider>(Vector3(0.5f, 2, 0.5f), Vector3(0, 1, 0));
        // Without an AI component the rival is a bare collider, which is enough to see when a
        // rival check takes notice of it.
        if (withAI) rival.AddComponent<AI>();
        return rival;
    }
    // A gate volume at the dancer's feet.
    engine::GameObject& Gate(const std::string& tag, Vector3 at = {0, 1, 0}) {
        engine::GameObject& gate = world.CreateGameObject("Gate");
        gate.SetTag(tag);
        gate.transform().SetPosition(at);
        // As a trigger the gate reports contact without blocking her. Centred at height 1, it
        // covers 0 to 2 in height and two units to either side.
        gate.AddComponent<engine::BoxCollider>(Vector3(4, 2, 0.2f)).SetIsTrigger(true);
        return gate;
    }
    // A saw whose blade, a "dress-" volume, is at the dancer's feet.
    Saw& SawAtFeet() {
        auto& saw = world.CreateGameObject("Saw").AddComponent<Saw>();
        engine::GameObject& blade = Gate("dress-");
        blade.transform().SetParent(&saw.transform());
        // The saw is given its blade's collider by hand, because the blade is made separately as
        // an ordinary gate and then parented to it.
        saw._collider = blade.GetComponent<engine::BoxCollider>();
        return saw;
    }
    // Steering shifts the character model inside the player object, so the sideways place is read
    // from the model's local position and not from the player's own transform.
    float X(const PlayerController& player) const { return player.character->localPosition().x; }
};

// ---- steering ----

TEST_F(PlayerControllerTest, DragMovesTheTargetByScreenShareAndTheModelByDamping) {
    struct Case {
        float damping;
        float factor;  // xReverseDamping × frame time, clamped to 1
    };
    // The factors are 1/60, 1/6, 1/3 and 1. The last would be 100/60 = 1.67, and the clamp keeps
    // the model from shooting past its target.
    for (Case c :
         {Case{1, 1 / 60.0f}, Case{10, 10 / 60.0f}, Case{20, 20 / 60.0f}, Case{100, 1.0f}}) {
        SCOPED_TRACE(c.damping);
        Ground();
        PlayerController& player = RunningPlayer();
        player.xReverseDamping = c.damping;
        Press(540);
        // This frame registers the press at 540 before the finger moves, so the later move to 640
        // counts as a drag of 100 pixels.
        Frames(1);
        ASSERT_TRUE(player.isDragging);
        MoveTo(640);
        Frames(1);
        // A full screen of 1080 pixels stands for 8.8 units, so 100 pixels give about 0.815. With
        // damping 10 the model covers a sixth of that, about 0.136, in its first frame.
        float target = 100 * 8.8f / 1080;
        EXPECT_NEAR(player.targetPosition.x, target, 1e-5f);
        EXPECT_NEAR(X(player), target * c.factor, 1e-5f);
        Release(640);
        Frames(1);
        EXPECT_FALSE(player.isDragging);
        // The objects go away here and the frame after it completes their removal, so the next
        // damping value starts with a new player.
        for (auto* object : world.Objects()) world.Destroy(*object);
        Frames(1);
    }
}

TEST_F(PlayerControllerTest, SteeringNeverLeavesTheTrackBounds) {
    Ground();
    PlayerController& player = RunningPlayer();
    Press(0);
    Frames(1);
    MoveTo(1080);  // a whole screen: 8.8 units wanted
    // The target is cut to 2.5 at once, while the model closes in by a share of the remaining
    // distance per frame. Sixty frames bring it within 0.1 of the bound without crossing it.
    Frames(60);
    EXPECT_FLOAT_EQ(player.targetPosition.x, 2.5f);
    EXPECT_LE(X(player), 2.5f);
    EXPECT_GT(X(player), 2.4f);
    // From 1080 to -3000 is 4080 pixels, or about 33 units to the left, far more than the five
    // units between the bounds.
    MoveTo(-3000);
    Frames(120);
    EXPECT_FLOAT_EQ(player.targetPosition.x, -2.5f);
    EXPECT_GE(X(player), -2.5f);
}

TEST_F(PlayerControllerTest, NothingHappensBeforeTheRunStarts) {
    Director();
    PlayerController& player = Player();
    Frames(2);
    Press(540);
    Frames(1);
    // For a running dancer 360 pixels would mean about 2.9 units, enough to reach the bound, so an
    // x of 0 shows that the input was ignored.
    MoveTo(900);
    // Forty frames would hold 20 ground checks, well over the eight that make a running dancer
    // fall.
    Frames(40);  // no ground at all: a running dancer would have fallen
    EXPECT_FALSE(player.isDragging);
    EXPECT_FLOAT_EQ(X(player), 0);
    EXPECT_TRUE(player.enabled());
    EXPECT_FLOAT_EQ(player.fallTimer, 0);
}

// ---- ground and ice ----

TEST_F(PlayerControllerTest, ChecksTakeTurnsGroundOnEvenFramesRivalsOnOdd) {
    PlayerController& player = RunningPlayer();  // nothing underfoot
    // The rival has no AI, so the sign of a rival check is its collider being switched off. The
    // sign of a ground check is a change in fallTimer, which grows when nothing is underfoot.
    engine::GameObject& rival = Rival(0, 1.5f, false);
    auto* rivalCollider = rival.GetComponent<engine::BoxCollider>();
    std::vector<int> groundFrames;
    int rivalFrame = -1;
    float timer = player.fallTimer;
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        if (player.fallTimer != timer) groundFrames.push_back(engine::Time::frameCount());
        if (rivalFrame < 0 && !rivalCollider->enabled()) rivalFrame = engine::Time::frameCount();
        timer = player.fallTimer;
    }
    // Six frames in a row hold three even ones. Three empty checks are also too few to make her
    // fall, so she stays enabled through the loop.
    ASSERT_EQ(groundFrames.size(), 3u);
    for (int frame : groundFrames) EXPECT_EQ(frame % 2, 0);
    ASSERT_GE(rivalFrame, 0);
    EXPECT_EQ(rivalFrame % 2, 1);
}

// Ice covers z from -10 to 10 and plain ground from 30 to 50. The test moves her from one to the
// other directly, so the gap between them plays no part.
TEST_F(PlayerControllerTest, IceDoublesSteeringAndWalksLeavingItSpinsAgain) {
    Strip("Ice", {0, 0, 0}, {10, 1, 20});
    Ground({0, 0, 40}, {10, 1, 20});
    PlayerController& player = RunningPlayer();
    Frames(2);
    ASSERT_TRUE(player.onIce);
    EXPECT_FLOAT_EQ(player.touchMultiplier, 2);
    EXPECT_FALSE(player.isSpinnig);
    EXPECT_EQ(player.rigAnim->currentStateName(), "walk");
    EXPECT_TRUE(player.tinkerLandIce->isPlaying());

    Press(540);
    Frames(1);
    EXPECT_EQ(player.rigAnim->currentStateName(), "hit");  // pressing on ice
    MoveTo(640);
    Frames(1);
    // The multiplier of 2 applies to the drag distance: 100 pixels become about 1.63 units instead
    // of 0.815, still inside the bound of 2.5.
    EXPECT_NEAR(player.targetPosition.x, 2 * 100 * 8.8f / 1080, 1e-5f);
    Release(640);
    Frames(1);
    EXPECT_EQ(player.rigAnim->currentStateName(), "walk");

    RunFor(3);  // a spinning dancer would have changed spins by now
    EXPECT_EQ(player.rigAnim->currentStateName(), "walk");

    // Moving her by hand takes effect at the next ground check, and two frames are enough to
    // include one.
    player.transform().SetPosition({0, 0, 40});
    Frames(2);
    EXPECT_FALSE(player.onIce);
    EXPECT_FLOAT_EQ(player.touchMultiplier, 1);
    EXPECT_TRUE(player.isSpinnig);
    EXPECT_TRUE(BaseClass::IsSpin(player.rigAnim->currentStateName()));
    EXPECT_FALSE(player.tinkerLandIce->isPlaying());
}

TEST_F(PlayerControllerTest, SpinChangesEveryTwoSecondsWhileSpinning) {
    Ground();
    PlayerController& player = RunningPlayer();
    // The timer starts over at two seconds. After 1.9 s it must be above 1.8, and after 2.1 s it
    // has restarted and stands near 0.1, so the limits leave room for a few frames of error.
    RunFor(1.9f);
    EXPECT_GT(player.spinTimer, 1.8f);
    RunFor(0.2f);
    EXPECT_LT(player.spinTimer, 0.2f);
}

// ---- falling and revive ----

TEST_F(PlayerControllerTest, FallsAfterEightEmptyGroundChecksAndReportsOnce) {
    int failures = 0;
    // The handler counts calls instead of setting a flag, because the test must tell one report
    // from several.
    RunServices::Get().levelFailed = [&](int) { ++failures; };
    PlayerController& player = RunningPlayer();
    int checks = 0;
    while (player.enabled() && checks < 20) {
        // Two frames hold exactly one ground check, so the loop count equals the number of empty
        // checks. The limit of 20 ends the loop if she does not fall.
        Frames(2);
        ++checks;
    }
    EXPECT_EQ(checks, 8);
    EXPECT_TRUE(director->gameOver);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(player.enabled());
    EXPECT_FALSE(player.inputEnabled);
    EXPECT_TRUE(player.rb->useGravity());
    // The camera lets go of her, so it does not follow the body down once gravity is on.
    EXPECT_FALSE(player.vCam->Follow);
    EXPECT_FALSE(player.vCam->LookAt);
    EXPECT_EQ(player.rigAnim->currentStateName(), "hit");
    EXPECT_EQ(player.tutuAnim->currentStateName(), "dead");
    // Thirty more frames would allow 15 further checks, enough for a second report if the fallen
    // dancer were still being checked.
    Frames(30);
    EXPECT_EQ(failures, 1);
}

TEST_F(PlayerControllerTest, ReviveProtectsForThreeSecondsAndAFifthWithABlinkingBubble) {
    int failures = 0;
    RunServices::Get().levelFailed = [&](int) { ++failures; };
    // A straight track with ground only for its first 10 units.
    Ground({0, 0, 5}, {10, 1, 10});
    engine::GameObject& track = world.CreateGameObject("Track");
    // The path is far longer than the ground, so after the revive she keeps moving along it with
    // nothing beneath her. Surviving then depends on the protection alone.
    track.AddComponent<engine::PathCreator>(
        engine::BezierPath::FromAnchors({{0, 0, 0}, {0, 0, 250}, {0, 0, 500}}));
    director = &Director();
    engine::GameObject& object = world.CreateGameObject("Player");
    auto& follower = object.AddComponent<PathFollower>();
    follower.paths.push_back({track.GetComponent<engine::PathCreator>(), 0, 2});
    PlayerController& player = AddPlayerDancer(object);
    Frames(1);
    director->gameStarted = true;
    while (player.enabled() && engine::Time::time() < 5) Frames(1);
    ASSERT_EQ(failures, 1);
    // The distance is kept because the revive must put her back at this point of the path. On this
    // straight track it equals her z position.
    float fellAt = follower.distanceTravelled;
    EXPECT_GT(fellAt, 10);
    EXPECT_FALSE(follower.enabled());
    // With gravity on, this second takes her below the track, so the later check for height 0
    // proves that the revive lifts her back.
    RunFor(1);  // she drops

    director->ResumeLevel();
    EXPECT_TRUE(player.enabled());
    EXPECT_TRUE(follower.enabled());
    EXPECT_FALSE(player.rb->useGravity());
    // The speed gained while dropping must be cleared as well, or she would go on sinking after
    // gravity is switched off.
    EXPECT_FLOAT_EQ(glm::length(player.rb->velocity()), 0);
    EXPECT_NEAR(object.transform().position().z, fellAt, 1e-3f);
    EXPECT_NEAR(object.transform().position().y, 0, 1e-3f);
    EXPECT_FALSE(player.hasFail);
    EXPECT_TRUE(player.inputEnabled);
    EXPECT_TRUE(player.bubble->activeSelf());

    // Hidden at 2 s, then toggled every 0.2 s, hidden for good at 3.2 s.
    const std::vector<std::pair<float, bool>> bubble = {{1.9f, true},  {2.1f, false}, {2.3f, true},
                                                        {2.5f, false}, {2.7f, true},  {2.9f, false},
                                                        {3.1f, true},  {3.3f, false}};
    float elapsed = 0;
    for (auto [at, shown] : bubble) {
        // The table holds times since the revive, while RunFor takes a duration, so the time
        // already spent is subtracted. Samples sit halfway between toggles: 2.1 lies between the
        // hiding at 2.0 and the showing at 2.2.
        RunFor(at - elapsed);
        elapsed = at;
        SCOPED_TRACE(at);
        EXPECT_EQ(player.bubble->activeSelf(), shown);
        // Here hasFail is false during the protection and true again after 3.2 s, so it tells
        // whether a fall can count.
        EXPECT_EQ(player.hasFail, at > 3.2f);
        EXPECT_TRUE(player.enabled());  // off the track all along, yet safe
    }
    EXPECT_EQ(failures, 1);

    // Unprotected again, she gets the full grace of eight checks before the next fall.
    EXPECT_LE(player.fallTimer, 0.061f);
    // From 3.2 s to 3.3 s there are about six frames, hence up to three checks of 0.02 each.
    // Dividing turns the timer back into that number, and rounding removes float error. With 0.06
    // on the timer, three checks are done and five remain.
    int checks = static_cast<int>(std::lround(player.fallTimer / 0.02f));
    while (player.enabled() && checks < 20) {
        Frames(2);
        ++checks;
    }
    EXPECT_EQ(checks, 8);
    EXPECT_EQ(failures, 2);
}

TEST_F(PlayerControllerTest, BubbleTakesTheFootprintOfALargeTutu) {
    PlayerController& player = RunningPlayer();
    // Four steps from size 0 give size 4, whose footprint is 2.7. There is no ground, so the
    // following loop runs until she falls and the revive can show the bubble.
    for (int i = 0; i < 4; ++i) player.UpdateTutuSize(1);
    while (player.enabled()) Frames(1);
    director->ResumeLevel();
    EXPECT_EQ(player.bubble->transform().localScale(), PlayerController::GetTutuSize(4));
}

// ---- the tutu ----

TEST_F(PlayerControllerTest, TutuFootprintTable) {
    // Sizes outside 0 to 5, here 6 and -1, get the footprint of size 0 and not that of the nearest
    // valid size.
    const std::vector<std::pair<int, float>> table = {{0, 0.35f}, {1, 0.67f}, {2, 1.37f},
                                                      {3, 2.05f}, {4, 2.7f},  {5, 3.3f},
                                                      {6, 0.35f}, {-1, 0.35f}};
    for (auto [size, s] : table) {
        SCOPED_TRACE(size);
        EXPECT_EQ(PlayerController::GetTutuSize(size), Vector3(s, 1, s));
    }
}

TEST_F(PlayerControllerTest, GatesGrowAndShrinkTheTutuWithinZeroToFive) {
    struct Case {
        int from;
        int step;
        int to;
        bool shimmer;  // the grow sparkle plays
        bool shred;    // the shrink burst plays
    };
    // The rows at the limits, 0 with -1 and 5 with +1, leave the size alone and play neither
    // effect.
    const std::vector<Case> cases = {
        {0, -1, 0, false, false}, {0, 1, 1, true, false},  {3, -1, 2, false, true},
        {4, 1, 5, true, false},   {5, 1, 5, false, false}, {5, -1, 4, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.step));
        Ground();
        PlayerController& player = RunningPlayer();
        for (int i = 0; i < c.from; ++i) player.UpdateTutuSize(1);
        // Reaching the starting size begins growth and effects of its own. They are given time to
        // finish and the effects are stopped, so whatever plays afterwards comes from the one step
        // under test.
        RunFor(1.1f);
        player.shimmeringEffect->Stop();
        player.tutuParticle->Stop();

        player.UpdateTutuSize(c.step);
        EXPECT_EQ(player.currentTutu, c.to);
        EXPECT_EQ(player.shimmeringEffect->isPlaying(), c.shimmer);
        EXPECT_EQ(player.tutuParticle->isPlaying(), c.shred);
        if (c.shred) {
            // The burst takes its radius from the size before the step. Shrinking from 3 to 2
            // gives 3 × 0.28 = 0.84, not 0.56.
            EXPECT_FLOAT_EQ(player.tutuParticle->shapeRadius, c.from * 0.28f);
        }
        // The footprint changes at once, but the visible tutu needs time to reach its scale, which
        // is why its check comes after another 1.1 s. Size 2 ends at 0.4 and size 5 at 1.
        EXPECT_EQ(player.c_Transform->localScale(), PlayerController::GetTutuSize(c.to));
        EXPECT_NEAR(player.GetSpinSpeed(), 0.5f + c.to * 0.1f, 1e-6f);
        RunFor(1.1f);
        EXPECT_NEAR(player.tutu->localScale().x, c.to * 0.2f, 1e-5f);

        for (auto* object : world.Objects()) world.Destroy(*object);
        Frames(1);
    }
}

TEST_F(PlayerControllerTest, TheTutuSoundsOnlyWhenItChangesSizeAndASawHitsFirst) {
    engine::TraceCapture trace;
    // Reading the cues also clears the trace, so a call returns what has sounded since the
    // previous one, in order.
    auto cues = [&] {
        std::vector<std::string> out;
        for (const auto& record : trace.Of("sound")) out.push_back(record["cue"]);
        trace.Clear();
        return out;
    };
    Ground();
    PlayerController& player = RunningPlayer();
    player.UpdateTutuSize(-1);  // already the smallest
    EXPECT_TRUE(cues().empty());
    player.UpdateTutuSize(1);
    player.UpdateTutuSize(1);
    player.UpdateTutuSize(-1);
    EXPECT_EQ(cues(), (std::vector<std::string>{"tutu_grow", "tutu_grow", "tutu_shrink"}));
    // The size is 1 at this point, so four of these steps grow the tutu to 5 and the fifth does
    // nothing. The trace is cleared because these sounds are not under test.
    for (int i = 0; i < 5; ++i) player.UpdateTutuSize(1);
    trace.Clear();
    player.UpdateTutuSize(1);  // already the largest
    EXPECT_TRUE(cues().empty());

    SawAtFeet();
    Frames(3);
    // The order matters as well as the content: the saw's own sound must come before that of the
    // shrinking tutu.
    EXPECT_EQ(cues(), (std::vector<std::string>{"saw_hit", "tutu_shrink"}));
}

TEST_F(PlayerControllerTest, SpinSpeedFollowsTheSizeFromHalfToOne) {
    Ground();
    PlayerController& player = RunningPlayer();
    EXPECT_FLOAT_EQ(player.GetSpinSpeed(), 0.5f);
    for (int size = 1; size <= 5; ++size) {
        player.UpdateTutuSize(1);
        EXPECT_NEAR(player.GetSpinSpeed(), 0.5f + size * 0.1f, 1e-6f);
    }
    EXPECT_NEAR(player.GetSpinSpeed(), 1.0f, 1e-6f);
}

TEST_F(PlayerControllerTest, LargestTutuShowsEveryTierAtOnce) {
    Ground();
    PlayerController& player = RunningPlayer();
    ASSERT_EQ(player.tutuSplit.size(), 6u);
    player.UpdateTutuSize(1);
    Frames(10);
    // The size jumps from 1 to 5 in one call. Footprint and spin speed follow immediately, while
    // the tutu's scale drops to zero and then grows to 5 × 0.2 = 1.
    player.EnlaregeTutu();
    EXPECT_EQ(player.currentTutu, 5);
    EXPECT_EQ(player.tutu->localScale(), Vector3(0, 0, 0));
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(player.tutuSplit[i]->activeSelf()) << i;
    EXPECT_FLOAT_EQ(player.GetSpinSpeed(), 1);
    EXPECT_EQ(player.c_Transform->localScale(), PlayerController::GetTutuSize(5));
    RunFor(1.1f);
    EXPECT_NEAR(player.tutu->localScale().x, 1, 1e-5f);
}

TEST_F(PlayerControllerTest, TouchingGatesConsumesThemAsTheirKindSays) {
    Ground();
    PlayerController& player = RunningPlayer();

    // A plain gate is switched off and stays.
    engine::GameObject& plain = Gate("dress+");
    // A few frames let the trigger contact be noticed. The gate's collider is then off, so it
    // cannot be counted again while she stands in it, and later gates can be placed at the same
    // spot.
    Frames(3);
    EXPECT_EQ(player.currentTutu, 1);
    EXPECT_FALSE(plain.GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_TRUE(plain.alive());
    EXPECT_TRUE(player.shimmeringEffect->isPlaying());

    // A gate marked to be consumed goes away.
    engine::GameObject& special = Gate("dress+");
    special.AddComponent<ConsumedOnTouch>();
    // The gate is about to be destroyed, so the test keeps a Ref that can be asked whether the
    // object still exists.
    engine::Ref<engine::GameObject> specialRef = &special;
    Frames(3);
    EXPECT_EQ(player.currentTutu, 2);
    EXPECT_FALSE(specialRef);
    // Behaviour of its own does not make a gate go away.
    engine::GameObject& styled = Gate("dress+");
    styled.AddComponent<TutuColor>();
    Frames(3);
    EXPECT_EQ(player.currentTutu, 3);
    EXPECT_TRUE(styled.alive());

    // A saw's blade: its own collider is switched off, the blade stays.
    Saw& saw = SawAtFeet();
    engine::GameObject& blade = saw._collider->gameObject();
    Frames(3);
    // The size was 3 after the styled gate, so the blade takes off exactly one step.
    EXPECT_EQ(player.currentTutu, 2);
    EXPECT_FALSE(saw._collider->enabled());
    EXPECT_TRUE(blade.alive());

    // Untagged volumes change nothing; nor does anything once the run is over.
    Gate("Untagged");
    Frames(3);
    EXPECT_EQ(player.currentTutu, 2);
    // Once the run is over a gate is ignored altogether: the size stays the same and the gate's
    // collider stays on, unlike that of a gate she has used.
    director->gameOver = true;
    engine::GameObject& late = Gate("dress+");
    Frames(3);
    EXPECT_EQ(player.currentTutu, 2);
    EXPECT_TRUE(late.GetComponent<engine::BoxCollider>()->enabled());
}

// ---- rivals ----

TEST_F(PlayerControllerTest, RivalsOnBothSidesWithinATenthOfASecondGetOneDoubleKick) {
    Ground();
    PlayerController& player = RunningPlayer();
    engine::GameObject& left = Rival(-1, 1.5f);
    engine::GameObject& right = Rival(1, 1.8f);
    // Twelve frames are 0.2 s, which leaves room for the first rival check and the 0.1 s wait in
    // which the second rival can join the same kick.
    Frames(12);
    EXPECT_TRUE(left.GetComponent<AI>()->dead);
    EXPECT_TRUE(right.GetComponent<AI>()->dead);
    EXPECT_FALSE(left.GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(right.GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(player.rigAnim->currentStateName(), "kickD");
    EXPECT_FALSE(player.waitingForKick);
    // The list and both side flags must be empty after the kick, or the next lone rival would be
    // treated as part of this pair.
    EXPECT_TRUE(player.AI_List.empty());
    EXPECT_FALSE(player.kickLeft || player.kickRight);
}

TEST_F(PlayerControllerTest, KickSideFollowsTheRivalsPlaceStraightAheadCountsAsLeft) {
    struct Case {
        float side;
        const char* kick;
    };
    for (Case c : {Case{0, "kickL"}, Case{-1, "kickL"}, Case{1.2f, "kickR"}}) {
        SCOPED_TRACE(c.side);
        Ground();
        PlayerController& player = RunningPlayer();
        engine::GameObject& rival = Rival(c.side, 1.5f);
        // Two frames include one rival check, so the rival has been noticed but the 0.1 s wait is
        // not over.
        Frames(2);
        EXPECT_TRUE(player.waitingForKick);
        EXPECT_FALSE(rival.GetComponent<AI>()->dead);  // the kick waits 0.1 s
        // Eight frames are about 0.13 s, just past the wait.
        Frames(8);
        EXPECT_TRUE(rival.GetComponent<AI>()->dead);
        EXPECT_EQ(player.rigAnim->currentStateName(), c.kick);
        for (auto* object : world.Objects()) world.Destroy(*object);
        Frames(1);
    }
}

// ---- dressing ----

TEST_F(PlayerControllerTest, DressesInTheWornSelection) {
    // The selection is stored before the shop and the player are created. As the checks below
    // show, Index_0 picks the skin colour, Index_1 the hair, Index_2 the body, Index_3 the tutu
    // and Index_4 the accessory.
    engine::PlayerPrefs::SetInt("Index_0", 2);
    engine::PlayerPrefs::SetInt("Index_1", 5);
    engine::PlayerPrefs::SetInt("Index_2", 1);
    engine::PlayerPrefs::SetInt("Index_3", 4);
    engine::PlayerPrefs::SetInt("Index_4", 3);
    world.CreateGameObject("Shop").AddComponent<ShopManager>();
    PlayerController& player = RunningPlayer();
    const CharacterElements& e = *player.elements;
    for (std::size_t i = 0; i < e.hair.size(); ++i) EXPECT_EQ(e.hair[i]->activeSelf(), i == 5);
    for (std::size_t i = 0; i < e.body.size(); ++i) EXPECT_EQ(e.body[i]->activeSelf(), i == 1);
    for (std::size_t i = 0; i < e.acce.size(); ++i) EXPECT_EQ(e.acce[i]->activeSelf(), i == 3);
    // The same hair can be reached through two lists: number 5 in hair is number 1 in hair_P.
    EXPECT_EQ(e.hair[5], e.hair_P[1]);
    EXPECT_EQ(e.tutuMat->mainTexture, e.tutu[4]);
    EXPECT_EQ(e.skinTone->color, e.skinColor[2]);
    // The burst of the shrinking tutu takes its colour from the worn tutu's number, 4, so the
    // scraps match the dress.
    EXPECT_EQ(player.tutuParticle->startColor, e.tutuColor[4]);
}

TEST_F(PlayerControllerTest, DamagedWornIdsWearItemZero) {
    // Two ids lie past the end of their lists and one is negative. All three must fall back to
    // item 0 instead of being used as an index.
    engine::PlayerPrefs::SetInt("Index_1", 99);
    engine::PlayerPrefs::SetInt("Index_3", 1000000);
    engine::PlayerPrefs::SetInt("Index_0", -4);
    world.CreateGameObject("Shop").AddComponent<ShopManager>();
    PlayerController& player = RunningPlayer();
    const CharacterElements& e = *player.elements;
    EXPECT_TRUE(e.hair[0]->activeSelf());
    EXPECT_EQ(e.tutuMat->mainTexture, e.tutu[0]);
    EXPECT_EQ(e.skinTone->color, e.skinColor[0]);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "hair item 99"));
}

TEST_F(PlayerControllerTest, ASecondPlayerRemovesItself) {
    PlayerController& first = RunningPlayer();
    engine::GameObject& other = world.CreateGameObject("Player2");
    engine::Ref<engine::GameObject> otherRef = &other;
    AddPlayerDancer(other);
    Frames(1);
    // The first player keeps the shared Instance, and the newcomer's whole object is gone after a
    // single frame.
    EXPECT_EQ(PlayerController::Instance.get(), &first);
    EXPECT_FALSE(otherRef);
}

}  // namespace
}  // namespace dancer_test
