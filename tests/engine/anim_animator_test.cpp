/*
 * Drives Animator through the AnimTest fixture and checks state names, normalized times and the
 * resulting bone poses. The suite names are aliases of that one fixture, so they all work on the
 * same kind of test animator. Most tests step the animator directly with Run or Advance, while a
 * few go through world.Frame to cover enabling, the time scale and bone objects. Normalized time
 * counts plays of a state, so 1.5 in a looping state is the middle of its second play. The last
 * test does the same with the dancer's shipped controller.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/engine/anim_fixture.h"

namespace engine::testing {
namespace {

using AnimatorPlayback = AnimTest;
using AnimatorCrossFade = AnimTest;
using AnimatorOneShot = AnimTest;
using AnimatorRequests = AnimTest;
using AnimatorBones = AnimTest;

TEST_F(AnimatorPlayback, StartsInTheDefaultStateAndPlaysAtTheStatesLength) {
    Animator& animator = MakeAnimator();
    EXPECT_EQ(animator.currentStateName(), "spinA");
    Run(animator, 0.25f);
    EXPECT_NEAR(animator.normalizedTime(), 0.25f, 1e-4);
    // spinA makes a full turn in one second, so a quarter of its time is 90 degrees.
    EXPECT_NEAR(HipsYaw(animator), 90, 0.05);
    // Looping states count their plays: 1.5 s in is half-way through the second play.
    Run(animator, 1.25f);
    EXPECT_NEAR(animator.normalizedTime(), 1.5f, 1e-3);
    EXPECT_NEAR(HipsYaw(animator), 180, 0.5);
}

TEST_F(AnimatorPlayback, SpeedParameterScalesOnlyTheStatesThatNameIt) {
    struct Case {
        float spinSpeed;
        float expected;  // normalized time after 0.5 s
    };
    // The expected value is 0.5 s times the speed, and a speed of 0 holds the state still. Each
    // case gets a new animator, so no time carries over from the case before.
    for (Case c : {Case{0.5f, 0.25f}, Case{1, 0.5f}, Case{2, 1.0f}, Case{0, 0}}) {
        SCOPED_TRACE(c.spinSpeed);
        Animator& animator = MakeAnimator();
        animator.SetFloat("spin_speed", c.spinSpeed);
        EXPECT_FLOAT_EQ(animator.GetFloat("spin_speed"), c.spinSpeed);
        Run(animator, 0.5f);
        EXPECT_NEAR(animator.normalizedTime(), c.expected, 1e-4);

        // spin_speed keeps its value here, so walk would run at the wrong rate if the parameter
        // reached states that don't name it.
        animator.Play("walk");
        Run(animator, 0.5f);
        EXPECT_NEAR(animator.normalizedTime(), 0.5f, 1e-4) << "walk has no speed parameter";
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AnimatorPlayback, AnimatorSpeedMultipliesEveryState) {
    Animator& animator = MakeAnimator();
    animator.speed = 2;
    animator.SetFloat("spin_speed", 0.5f);
    Run(animator, 0.5f);
    // Both speeds multiply: 0.5 s * 2 * 0.5 = 0.5.
    EXPECT_NEAR(animator.normalizedTime(), 0.5f, 1e-4);
}

TEST_F(AnimatorPlayback, AdvancesInGameTimeOnlyWhileEnabled) {
    Animator& animator = MakeAnimator();
    world.Frame(0.1);  // the first frame starts the component
    for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60);
    float running = animator.normalizedTime();
    // The first frame's 0.1 s counts as well: 0.1 + 30 / 60 = 0.6.
    EXPECT_NEAR(running, 0.6f, 1e-3);

    animator.SetEnabled(false);
    // The world goes on for half a second while the animator stands still. After it is enabled
    // again it must go on from the old time and not catch up.
    for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), running);

    animator.SetEnabled(true);
    Time::SetTimeScale(0.5f);
    for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60);
    // 30 frames are 0.5 s of real time, or 0.25 s of game time at half scale.
    EXPECT_NEAR(animator.normalizedTime(), running + 0.25f, 1e-3);
}

TEST_F(AnimatorCrossFade, GivenTheCurrentTimeTheNewSpinKeepsThePhase) {
    Animator& animator = MakeAnimator();
    Run(animator, 0.3f);
    float phase = animator.GetCurrentAnimatorStateInfo(0).normalizedTime;
    float before = HipsYaw(animator);

    // The arguments are the state, the fade time in seconds, the layer and the normalized start
    // time. Starting spinB at spinA's phase keeps both turns at the same angle, so blending them
    // doesn't bend the motion.
    animator.CrossFade("spinB", 0.2f, 0, phase);
    // The target counts as the current state from the start of the fade, not from its end.
    EXPECT_EQ(animator.currentStateName(), "spinB");
    EXPECT_NEAR(animator.normalizedTime(), phase, 1e-6);
    EXPECT_TRUE(animator.IsInTransition());
    // Through the whole fade the turn runs on at 6 degrees a frame: no jump, no stall.
    float previous = before;
    // The fade takes 0.2 s, or 12 frames, so the last three of these 15 frames check the hand-over
    // to spinB alone. One turn a second at 60 frames a second is 6 degrees a frame.
    for (int frame = 0; frame < 15; ++frame) {
        animator.Advance(kFrame);
        float yaw = HipsYaw(animator);
        EXPECT_NEAR(YawStep(previous, yaw), 6, 0.05) << "frame " << frame;
        previous = yaw;
    }
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_NEAR(animator.normalizedTime(), 0.3f + 0.25f, 1e-3);
}

TEST_F(AnimatorCrossFade, WithoutATimeTheNewStateStartsFromItsBeginning) {
    Animator& animator = MakeAnimator();
    Run(animator, 0.3f);
    animator.CrossFade("spinB", 0.2f);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0);
    // The blend now pulls the turn back towards spinB's start: steps are far from 6 degrees.
    float previous = HipsYaw(animator);
    animator.Advance(kFrame * 4);
    // Four frames of an undisturbed spin would be 24 degrees. spinA was at 108 degrees when spinB
    // began at 0, so the blend has to move well away from that.
    EXPECT_GT(std::abs(YawStep(previous, HipsYaw(animator)) - 24), 5);
}

TEST_F(AnimatorCrossFade, LoopingTimeBeyondOnePlaysAtItsPhase) {
    Animator& animator = MakeAnimator();
    animator.Play("spinB", 0, 2.25f);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 2.25f);
    // Play sets the time but the pose is checked after a step. A step of zero works out the pose
    // without moving the time, and 2.25 is a quarter turn into the third play.
    animator.Advance(0);
    EXPECT_NEAR(HipsYaw(animator), 90, 0.05);
}

TEST_F(AnimatorCrossFade, InterruptingAFadeContinuesFromTheBlendedPose) {
    Animator& animator = MakeAnimator();
    animator.CrossFade("spinB", 0.5f, 0, 0);
    Run(animator, 0.25f);  // half-way: the root tilt is near 5 degrees
    float tilt = glm::degrees(glm::roll(animator.pose()[0].rotation));
    EXPECT_NEAR(tilt, 5, 0.1);

    animator.CrossFade("walk", 0.5f);
    animator.Advance(kFrame);
    // The new fade must start from the half-blended pose, not from spinB's full tilt. One frame is
    // a thirtieth of this 0.5 s fade, which at an even rate takes about 0.17 off the 5 degrees and
    // stays within the tolerance.
    EXPECT_NEAR(glm::degrees(glm::roll(animator.pose()[0].rotation)), tilt, 0.2);
    Run(animator, 0.5f);
    EXPECT_FALSE(animator.IsInTransition());
    // Once the fade is over, nothing of the interrupted blend may remain: the root is level and
    // the hips stand where walk puts them.
    EXPECT_NEAR(glm::degrees(glm::roll(animator.pose()[0].rotation)), 0, 1e-3);
    EXPECT_NEAR(animator.pose()[1].position.x, 1, 1e-5);
}

TEST_F(AnimatorOneShot, ReturnsToItsExitStateWhenItEnds) {
    Animator& animator = MakeAnimator();
    animator.Play("kick");
    Run(animator, 0.25f);
    EXPECT_EQ(animator.currentStateName(), "kick");
    // The kick lasts 0.5 s, so 0.25 s is half of it and the lift is half-way up.
    EXPECT_NEAR(animator.normalizedTime(), 0.5f, 1e-4);
    EXPECT_NEAR(animator.pose()[0].position.y, 0.5f, 1e-4);

    // One frame past the end is enough to leave the kick for its exit state, without any request
    // from the caller.
    Run(animator, 0.25f + kFrame);
    EXPECT_EQ(animator.currentStateName(), "spinA");
    EXPECT_TRUE(animator.IsInTransition());
    // The lift fades out over 0.2 of the kick's 0.5 s.
    float lifted = animator.pose()[0].position.y;
    EXPECT_GT(lifted, 0.5f);
    EXPECT_LT(lifted, 1.0f);
    // That fade is 0.1 s long and one frame of it has already passed, so this finishes it.
    Run(animator, 0.1f);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_NEAR(animator.pose()[0].position.y, 0, 1e-6);
}

TEST_F(AnimatorOneShot, WithoutAnExitItHoldsItsLastPose) {
    Animator& animator = MakeAnimator();
    animator.CrossFade("pose", 0.1f);
    Run(animator, 2);
    EXPECT_EQ(animator.currentStateName(), "pose");
    // A state that doesn't loop stops at 1 however long it runs on, and the top of the lift stays
    // in the pose.
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 1);
    EXPECT_NEAR(animator.pose()[0].position.y, 1, 1e-6);
}

TEST_F(AnimatorOneShot, OneLongFrameCanFinishTheShotAndStartTheExit) {
    Animator& animator = MakeAnimator();
    animator.Play("kick");
    animator.Advance(0.3f);
    // The two steps add up to 0.6 s against a kick of 0.5 s. The change of state must come within
    // the step that crosses the end, not one step later.
    animator.Advance(0.3f);
    EXPECT_EQ(animator.currentStateName(), "spinA");
}

TEST_F(AnimatorRequests, TheCurrentStateWithoutATimeKeepsPlaying) {
    Animator& animator = MakeAnimator();
    Run(animator, 0.4f);
    // Asking again for the state that is already playing does nothing, so a caller may repeat its
    // request each frame without restarting the animation or starting a fade.
    animator.Play("spinA");
    animator.CrossFade("spinA", 0.2f);
    EXPECT_NEAR(animator.normalizedTime(), 0.4f, 1e-4);
    EXPECT_FALSE(animator.IsInTransition());
    // With a time it restarts there.
    animator.Play("spinA", 0, 0);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0);
}

TEST_F(AnimatorRequests, UnknownNamesAndLayersAreLoggedAndChangeNothing) {
    Animator& animator = MakeAnimator();
    Run(animator, 0.2f);
    struct Case {
        void (*request)(Animator&);
        const char* logged;
    };
    for (Case c : {Case{[](Animator& a) { a.Play("spin9"); }, "\"spin9\", which does not exist"},
                   Case{[](Animator& a) { a.CrossFade("nope", 0.2f); }, "\"nope\""},
                   Case{[](Animator& a) { a.CrossFade("walk", 0.2f, 1); }, "layer 1"},
                   Case{[](Animator& a) { a.SetFloat("spinspeed", 3); }, "\"spinspeed\""}}) {
        // Clearing the log for each case makes sure that the warning found comes from this request
        // and not from an earlier one.
        log.Clear();
        c.request(animator);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.logged)) << c.logged;
        EXPECT_EQ(animator.currentStateName(), "spinA");
        EXPECT_NEAR(animator.normalizedTime(), 0.2f, 1e-4);
        // The misspelt "spinspeed" must not change the real parameter, which still has its value
        // of 1.
        EXPECT_FLOAT_EQ(animator.GetFloat("spin_speed"), 1);
    }
    EXPECT_FLOAT_EQ(animator.GetFloat("missing"), 0);
}

TEST_F(AnimatorRequests, WithoutAControllerRequestsAreLoggedAndNothingMoves) {
    // This animator is added without a controller. It has to warn about the request, then take a
    // step with no states and no bones.
    Animator& animator = world.CreateGameObject("empty").AddComponent<Animator>();
    animator.Play("spinA");
    animator.Advance(1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"spinA\""));
    EXPECT_EQ(animator.currentStateName(), "");
    EXPECT_TRUE(animator.pose().empty());
}

TEST_F(AnimatorBones, BuildSkeletonMakesBoneObjectsThatFollowThePose) {
    Animator& animator = MakeAnimator();
    animator.BuildSkeleton();
    Transform* root = animator.transform().Find("root");
    ASSERT_NE(root, nullptr);
    Transform* hips = root->Find("hips");
    ASSERT_NE(hips, nullptr);
    // Bones are addressed by their index in the rig, where the root is 0 and the hips are 1.
    EXPECT_EQ(animator.BoneTransform(1), hips);
    EXPECT_FLOAT_EQ(hips->localPosition().y, 1);

    for (int i = 0; i < 15; ++i) world.Frame(1.0 / 60);
    // Turning the forward axis a quarter round the vertical moves it from z to x. 15 frames are
    // 0.25 s of spinA.
    Vector3 forward = hips->localRotation() * Vector3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1, 1e-3);  // a quarter turn
    // The animator's own object is never moved.
    EXPECT_EQ(animator.transform().localRotation(), Quaternion(1, 0, 0, 0));
}

TEST_F(AnimatorBones, ExistingChildrenNamedLikeBonesAreFoundAndPosed) {
    Animator& animator = MakeAnimator();
    GameObject& mesh = world.CreateGameObject("mesh", &animator.transform());
    // The hips lie below "mesh" and not directly below the animator, so the search by name has to
    // go deeper than the direct children.
    GameObject& hips = world.CreateGameObject("hips", &mesh.transform());
    animator.Play("walk");
    animator.Advance(kFrame);
    EXPECT_NEAR(hips.transform().localPosition().x, 1, 1e-6);
    // No object is named after the root bone, so it has no transform, and the step above still
    // posed the hips.
    EXPECT_EQ(animator.BoneTransform(0), nullptr);

    // A copy of the object poses its own bones, not the original's.
    GameObject& copy = world.Instantiate(animator.gameObject());
    // The copy must look up its own bones. If it kept the pointers of the original, two animators
    // would move the same hips.
    auto* copied = copy.GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    Transform* copiedHips = copy.transform().Find("mesh/hips");
    ASSERT_NE(copiedHips, nullptr);
    EXPECT_EQ(copied->BoneTransform(1), copiedHips);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(AnimTest, ShippedDancerSpinsAtTheSpinSpeedAndKicksBackIntoASpin) {
    auto controller = AnimatorController::Load("anim/dancer_body_controller.json");
    ASSERT_NE(controller, nullptr);
    Animator& rig = world.CreateGameObject("rig").AddComponent<Animator>(controller);
    rig.BuildSkeleton();
    Transform* hips = rig.transform().Find("root/hips");
    ASSERT_NE(hips, nullptr);

    rig.Play("spin1");
    rig.SetFloat("spin_speed", 0.5f);
    Run(rig, 0.25f);  // a spin lasts 0.5 s at speed 1: a quarter turn at half speed
    // 0.25 s is half of the 0.5 s spin, and half speed makes that 0.25 of a turn.
    EXPECT_NEAR(rig.normalizedTime(), 0.25f, 1e-4);
    Vector3 facing = hips->localRotation() * Vector3(0, 0, 1);
    EXPECT_NEAR(facing.x, 1, 1e-3);

    rig.CrossFade("kickL", 0.2f);
    // Long enough for the kick to end and for its exit to bring spin1 back unasked.
    Run(rig, 0.6f + kFrame);
    EXPECT_EQ(rig.currentStateName(), "spin1");
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace engine::testing
