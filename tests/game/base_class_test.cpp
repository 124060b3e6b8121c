// The dancer base: animation switching on the rig and the tutu, phase-keeping spins, and the
// spinning flag around one-shot moves.
#include "game/run/base_class.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "dancer_fixture.h"

namespace dancer_test {
namespace {

// The dancer's references are wired by hand from a built figure. Each call of Dancer() replaces
// `figure`, so rig() and tutu() speak of the latest one, and a dancer from an earlier call should
// no longer be used with them.
class BaseClassTest : public DancerTest {
  protected:
    // A figure with both animators (or only the rig's) and a bare dancer base on it.
    BaseClass& Dancer(bool withTutu = true) {
        DancerFigureOptions options;
        options.tutuAnimator = withTutu;
        figure = BuildDancerFigure(nullptr, options);
        BaseClass& dancer = figure.character->AddComponent<BaseClass>();
        dancer.character = &figure.character->transform();
        dancer.rig = figure.rig;
        dancer.tutu = figure.tutu;
        dancer.rigAnim = figure.rigAnim;
        dancer.tutuAnim = figure.tutuAnim;
        // Both animators start in spin1 by a direct play, without a fade, so a transition seen
        // later comes from the request under test.
        figure.rigAnim->Play("spin1");
        if (figure.tutuAnim) figure.tutuAnim->Play("spin1");
        return dancer;
    }
    engine::Animator& rig() { return *figure.rigAnim; }
    // Only valid for a figure built with a tutu animator; the pointer is null after Dancer(false).
    engine::Animator& tutu() { return *figure.tutuAnim; }

    DancerFigure figure;
};

TEST_F(BaseClassTest, RequestingTheCurrentStateStartsNoFade) {
    BaseClass& dancer = Dancer();
    // Runs a little way into the spin first. At time zero, a restart could not be told from a
    // request that was ignored.
    RunFor(0.3f);
    float rigTime = rig().normalizedTime();
    float tutuTime = tutu().normalizedTime();

    dancer.RigAnimation("spin1", true);
    dancer.TutuAnimation("spin1", true);

    EXPECT_FALSE(rig().IsInTransition());
    EXPECT_FALSE(tutu().IsInTransition());
    EXPECT_FLOAT_EQ(rig().normalizedTime(), rigTime);
    EXPECT_FLOAT_EQ(tutu().normalizedTime(), tutuTime);
}

TEST_F(BaseClassTest, SpinToSpinKeepsThePhase) {
    BaseClass& dancer = Dancer();
    // A spin lasts 0.5 s, so at normal speed 0.35 s is 0.7 of a turn. That is far enough from the
    // start for a lost phase to be noticed.
    RunFor(0.35f);
    float phase = rig().normalizedTime();
    ASSERT_GT(phase, 0.5f);

    dancer.RigAnimation("spin3", true);

    // The new state is reported as current as soon as the fade begins, so name and phase can be
    // checked without waiting for the fade to finish.
    EXPECT_EQ(rig().currentStateName(), "spin3");
    EXPECT_TRUE(rig().IsInTransition());
    EXPECT_NEAR(rig().normalizedTime(), phase, 1e-4f);
    EXPECT_EQ(dancer.curRigClip, "spin3");
    EXPECT_TRUE(dancer.isSpinnig);
}

TEST_F(BaseClassTest, SpinAfterAWalkStartsFromTheBeginning) {
    BaseClass& dancer = Dancer();
    dancer.RigAnimation("walk", true);
    RunFor(0.4f);
    // The walk is well under way here. If its phase were carried over as between two spins, the
    // spin would not start near zero.
    ASSERT_GT(rig().normalizedTime(), 0.3f);

    dancer.RigAnimation("spin2", true);

    EXPECT_EQ(rig().currentStateName(), "spin2");
    EXPECT_NEAR(rig().normalizedTime(), 0.0f, 1e-4f);
}

TEST_F(BaseClassTest, OneShotSpinsAgainOneSecondLater) {
    BaseClass& dancer = Dancer();
    dancer.KickLeftAnimation();

    EXPECT_FALSE(dancer.isSpinnig);
    EXPECT_EQ(rig().currentStateName(), "kickL");
    EXPECT_EQ(tutu().currentStateName(), "kickL");
    // The one-shots return to spin1 by their own exit; the base already counts on it.
    EXPECT_EQ(dancer.curRigClip, "spin1");
    EXPECT_EQ(dancer.curTutuClip, "spin1");

    // The rig is back in spin1 by its own exit while the flag is still false. The flag follows a
    // timer of one second, not the animator's state; it turns true between 0.95 and 1.05 s.
    RunFor(0.95f);
    EXPECT_FALSE(dancer.isSpinnig);
    EXPECT_EQ(rig().currentStateName(), "spin1");
    RunFor(0.1f);
    EXPECT_TRUE(dancer.isSpinnig);
}

TEST_F(BaseClassTest, TwoKicksWithinASecondSpinAgainOneSecondAfterTheFirst) {
    BaseClass& dancer = Dancer();
    dancer.KickLeftAnimation();
    RunFor(0.5f);
    dancer.KickRightAnimation();
    EXPECT_EQ(rig().currentStateName(), "kickR");

    // This is 0.95 s after the first kick and 0.45 s after the second. The flag turns true at 1 s,
    // so the second kick does not restart the timer; otherwise it would stay false until 1.5 s.
    RunFor(0.45f);
    EXPECT_FALSE(dancer.isSpinnig);
    RunFor(0.1f);
    EXPECT_TRUE(dancer.isSpinnig);
}

TEST_F(BaseClassTest, LastingNonSpinStaysNotSpinningUntilTheNextSpin) {
    BaseClass& dancer = Dancer();
    dancer.WalkAnimation();
    // Longer than the one second after which a one-shot spins again, so a timer wrongly started by
    // the walk would have fired by now.
    RunFor(1.5f);
    EXPECT_FALSE(dancer.isSpinnig);
    EXPECT_EQ(rig().currentStateName(), "walk");
    EXPECT_EQ(tutu().currentStateName(), "walk");

    dancer.SpinAnimation();
    EXPECT_TRUE(dancer.isSpinnig);
    EXPECT_TRUE(BaseClass::IsSpin(rig().currentStateName()));
    EXPECT_EQ(tutu().currentStateName(), "spin1");
}

TEST_F(BaseClassTest, ALastingMoveCancelsTheSpinTimerOfAnEarlierOneShot) {
    BaseClass& dancer = Dancer();
    dancer.HitAnimation();
    RunFor(0.3f);
    // The hit's timer would run out at 1 s. The walk begins at 0.3 s and the check comes at 1.8 s,
    // so a timer left running would have marked a walking dancer as spinning.
    dancer.WalkAnimation();
    RunFor(1.5f);
    EXPECT_FALSE(dancer.isSpinnig);
    EXPECT_EQ(rig().currentStateName(), "walk");
}

TEST_F(BaseClassTest, SpinAnimationPlaysTheRandomlyChosenSpin) {
    BaseClass& dancer = Dancer();
    std::set<int> chosen;
    for (int i = 0; i < 40; ++i) {
        dancer.SpinAnimation();
        chosen.insert(dancer.rn);
        // rn counts from 0 and the states from 1, so an rn of 2 plays spin3. The tutu stays on
        // spin1 whichever spin the rig gets.
        EXPECT_EQ(rig().currentStateName(), "spin" + std::to_string(dancer.rn + 1));
        EXPECT_EQ(dancer.curRigClip, rig().currentStateName());
        EXPECT_EQ(tutu().currentStateName(), "spin1");
        Frames(1);
    }
    EXPECT_EQ(chosen, (std::set<int>{0, 1, 2}));
}

TEST_F(BaseClassTest, MovesSwitchRigAndTutuAsTheirTableSays) {
    struct Move {
        const char* name;
        std::function<void(BaseClass&)> run;
        const char* rigState;  // null: the rig is left alone
        const char* rigClip;
        const char* tutuState;
        const char* tutuClip;
        bool spinning;
    };
    // The state is what plays right after the call, and the clip is what the base remembers. Fall,
    // hit and kickD are remembered as spin1, the state they return to, while walk and jump are
    // remembered as themselves. Death plays the hit on the rig but its own state on the tutu.
    const std::vector<Move> moves = {
        {"walk", &BaseClass::WalkAnimation, "walk", "walk", "walk", "walk", false},
        {"fall", &BaseClass::FallAnimation, "fall", "spin1", "fall", "spin1", false},
        {"hit", &BaseClass::HitAnimation, "hit", "spin1", "hit", "spin1", false},
        {"kickD", &BaseClass::KickDoubleAnimation, "kickD", "spin1", "kickD", "spin1", false},
        {"jump", &BaseClass::JumpAnimation, "jump", "jump", "jump", "jump", false},
        {"death", &BaseClass::DeathAnimation, "hit", "hit", "dead", "dead", false},
        {"land", &BaseClass::LandAnimation, nullptr, "spin1", "land", "land", true},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        // A fresh figure for each move, so that neither a remembered clip nor a pending spin timer
        // carries over from the one before.
        BaseClass& dancer = Dancer();
        move.run(dancer);
        if (move.rigState)
            EXPECT_EQ(rig().currentStateName(), move.rigState);
        else
            EXPECT_EQ(rig().currentStateName(), "spin1");
        EXPECT_EQ(dancer.curRigClip, move.rigClip);
        EXPECT_EQ(tutu().currentStateName(), move.tutuState);
        EXPECT_EQ(dancer.curTutuClip, move.tutuClip);
        EXPECT_EQ(dancer.isSpinnig, move.spinning);
    }
}

TEST_F(BaseClassTest, SpinSpeedGoesToBothAnimatorsAndIsReadFromTheTutu) {
    BaseClass& dancer = Dancer();
    dancer.SetSpinSpeed(0.8f);
    EXPECT_FLOAT_EQ(rig().GetFloat("spin_speed"), 0.8f);
    EXPECT_FLOAT_EQ(tutu().GetFloat("spin_speed"), 0.8f);
    EXPECT_FLOAT_EQ(dancer.GetSpinSpeed(), 0.8f);

    // The spins take their playback speed from it: 0.5 s long, at 0.8 a turn takes 0.625 s.
    dancer.RigAnimation("spin2", true);
    // Going from spin to spin keeps the phase, so the start is measured instead of taken as zero.
    // Half a second is then 0.5 / 0.625 = 0.8 of a turn.
    float start = rig().normalizedTime();
    RunFor(0.5f);
    EXPECT_NEAR(rig().normalizedTime() - start, 0.8f, 0.05f);
}

TEST_F(BaseClassTest, RivalWithoutTutuAnimatorSwitchesOnlyItsRig) {
    BaseClass& dancer = Dancer(false);
    ASSERT_EQ(figure.tutuAnim, nullptr);
    dancer.SetSpinSpeed(0.5f);
    // The speed is normally read from the tutu; with no tutu animator it must still come back as
    // it was set.
    EXPECT_FLOAT_EQ(dancer.GetSpinSpeed(), 0.5f);
    dancer.WalkAnimation();
    EXPECT_EQ(rig().currentStateName(), "walk");
    // The remembered tutu clip stays at spin1 although the dancer walks: with no animator to
    // switch, the request leaves the record alone.
    EXPECT_EQ(dancer.curTutuClip, "spin1");
    dancer.FallAnimation();
    EXPECT_EQ(rig().currentStateName(), "fall");
    dancer.SpinAnimation();
    EXPECT_TRUE(dancer.isSpinnig);
}

}  // namespace
}  // namespace dancer_test
