/*
 * Checks a central scheduler that runs two sorts of callbacks from the frame loop: periodic
 * entries, which belong to an owner and are known by an integer key, and delayed actions, which
 * run once. The tests register lambdas through static calls, step the world with Frames and look
 * at what ran and when. Both sorts share one manager object, which the first accepted registration
 * creates and which `Centralizer::instance` points to. A callback that throws during a pass is
 * logged and dropped, and the others still run.
 */
#include "kova/centralizer.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/kova/kova_fixture.h"

namespace KOVA::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::Pointwise;

class CentralizerTest : public KovaTest {};

// Periodic entries

TEST_F(CentralizerTest, DefaultGapsCallOnceInsideTheCallThenEveryFrame) {
    Owner& owner = MakeOwner();
    int calls = 0;
    // With the gaps left at their defaults the first call happens before Add_Update returns, so
    // the callback must be ready to run at once. Three frames then bring the count from 1 to 4.
    int key = Centralizer::Add_Update(&owner, [&] { ++calls; });
    EXPECT_EQ(key, 0);
    EXPECT_EQ(calls, 1);
    Frames(3);
    EXPECT_EQ(calls, 4);
}

TEST_F(CentralizerTest, InitialGapDelaysTheFirstCallThenTheIntervalHolds) {
    Owner& owner = MakeOwner();
    std::vector<float> at;
    // The interval comes before the initial gap: 1 and 2 mean first at 2 s, then every second.
    Centralizer::Add_Update(
        &owner, [&] { at.push_back(engine::Time::time()); }, 1, 2);
    EXPECT_TRUE(at.empty());
    // Quarter-second steps are exact in binary, so game time lands right on the due times and the
    // calls are not pushed a frame later by rounding.
    Frames(17, 0.25);  // up to 4.25 s
    EXPECT_THAT(at, Pointwise(FloatEq(), {2.0f, 3.0f, 4.0f}));
}

TEST_F(CentralizerTest, KeysAreNeverReused) {
    Owner& owner = MakeOwner();
    auto noop = [] {};
    EXPECT_EQ(Centralizer::Add_Update(&owner, noop), 0);
    EXPECT_EQ(Centralizer::Add_Update(&owner, noop), 1);
    EXPECT_EQ(Centralizer::Add_Update(&owner, noop), 2);
    EXPECT_TRUE(Centralizer::Remove_Update(1));
    EXPECT_FALSE(Centralizer::Remove_Update(1));
    EXPECT_FALSE(Centralizer::Remove_Update(42));
    // The freed key 1 is not handed out again, so a caller still holding an old key cannot remove
    // someone else's entry by mistake.
    EXPECT_EQ(Centralizer::Add_Update(&owner, noop), 3);
}

TEST_F(CentralizerTest, RemovedEntryIsNotCalledAgain) {
    Owner& owner = MakeOwner();
    int calls = 0;
    int key = Centralizer::Add_Update(&owner, [&] { ++calls; });
    Frames(1);
    Centralizer::Remove_Update(key);
    Frames(3);
    EXPECT_EQ(calls, 2);
}

TEST_F(CentralizerTest, RefusedRegistrationsLogAndCreateNoManager) {
    // Asking to remove an entry must not create the manager either, which the check on `instance`
    // further down confirms.
    EXPECT_FALSE(Centralizer::Remove_Update(0)) << "no manager yet";
    Owner& owner = MakeOwner();
    EXPECT_EQ(Centralizer::Add_Update(nullptr, [] {}), -1);
    EXPECT_EQ(Centralizer::Add_Update(&owner, nullptr), -1);
    EXPECT_EQ(ErrorCount("Tried to add null mono behaviour on unified update manager!"), 1);
    EXPECT_EQ(ErrorCount("Tried to add null action on unified update manager!"), 1);
    EXPECT_FALSE(Centralizer::instance);
    EXPECT_EQ(world.Find("Centralization Manager"), nullptr);

    Centralizer::Add_DelayedAct(nullptr, 1);
    Centralizer::Add_DelayedMonoAct(&owner, nullptr, 1);
    // A missing action is refused with the same message whether or not an owner is given, hence
    // two.
    EXPECT_EQ(ErrorCount("Tried to add null action on delayed act manager!"), 2);
    EXPECT_FALSE(Centralizer::instance);
}

TEST_F(CentralizerTest, DestroyedOwnerEndsItsEntry) {
    Owner& owner = MakeOwner();
    int calls = 0;
    int key = Centralizer::Add_Update(&owner, [&] { ++calls; });
    engine::DestroyImmediate(owner.gameObject());
    Frames(3);
    EXPECT_EQ(calls, 1);
    // The pass itself dropped the entry when it met the destroyed owner, so owners need not remove
    // their entries before they go.
    EXPECT_FALSE(Centralizer::Remove_Update(key)) << "the entry was dropped";
}

TEST_F(CentralizerTest, InactiveOwnerIsSkippedAndCalledOnceTheIntervalHasPassed) {
    Owner& owner = MakeOwner();
    std::vector<float> at;
    Centralizer::Add_Update(
        &owner, [&] { at.push_back(engine::Time::time()); }, 1, 1);
    owner.gameObject().SetActive(false);
    Frames(8, 0.25);  // 2 s: due at 1 s, but inactive
    EXPECT_TRUE(at.empty());
    owner.gameObject().SetActive(true);
    // The due time of 1 s stays as it was while the owner is inactive, so the first active frame
    // calls at 2.25 s. Missed intervals are not made up: there is one call, not two.
    Frames(1, 0.25);
    EXPECT_THAT(at, Pointwise(FloatEq(), {2.25f}));

    owner.SetEnabled(false);
    // These frames run to 4.25 s, past the next due time of 3.25 s, so a call would have shown up
    // if disabling were ignored.
    Frames(8, 0.25);
    EXPECT_EQ(at.size(), 1u) << "a disabled owner is skipped too";
}

TEST_F(CentralizerTest, FailingCallbackIsLoggedAndUnregisteredWhileOthersGoOn) {
    Owner& owner = MakeOwner();
    int failing = 0, healthy = 0;
    // The first call runs inside Add_Update, where an exception would reach the test itself.
    // Throwing from the second call on puts the failure into the pass.
    int key = Centralizer::Add_Update(&owner, [&] {
        if (++failing > 1) throw std::runtime_error("periodic boom");
    });
    Centralizer::Add_Update(&owner, [&] { ++healthy; });
    Frames(3);
    EXPECT_EQ(failing, 2);
    // One immediate call and three passes. The entry registered after the failing one loses no
    // frame to it.
    EXPECT_EQ(healthy, 4);
    EXPECT_EQ(ErrorCount("periodic boom"), 1);
    EXPECT_FALSE(Centralizer::Remove_Update(key));
}

TEST_F(CentralizerTest, FailingImmediateCallReachesTheCallerAndRegistersNothing) {
    Owner& owner = MakeOwner();
    EXPECT_THROW(Centralizer::Add_Update(&owner, [] { throw std::runtime_error("first call"); }),
                 std::runtime_error);
    // The manager has been created by now, but the failed registration used up no key, so the next
    // one still gets 0.
    EXPECT_EQ(Centralizer::instance->actCount, 0);
    EXPECT_TRUE(Centralizer::instance->updateableActionDictionary.empty());
    EXPECT_EQ(Centralizer::Add_Update(&owner, [] {}), 0);
}

TEST_F(CentralizerTest, CallbackMayRemoveItselfOrAddAnotherDuringThePass) {
    Owner& owner = MakeOwner();
    int selfRemoving = 0, added = 0;
    // The lambda captures the key by reference, so it is declared first. It is assigned only after
    // the immediate call has returned, which is why the callback waits for its second call before
    // removing itself.
    int key = -1;
    key = Centralizer::Add_Update(&owner, [&] {
        if (++selfRemoving == 2) {
            EXPECT_TRUE(Centralizer::Remove_Update(key));
            EXPECT_FALSE(Centralizer::Remove_Update(key));
            Centralizer::Add_Update(&owner, [&] { ++added; });
        }
    });
    Frames(1);
    EXPECT_EQ(selfRemoving, 2);
    EXPECT_EQ(added, 1) << "called once inside Add_Update, not again in the same pass";
    Frames(2);
    EXPECT_EQ(selfRemoving, 2);
    // One call inside Add_Update and one in each of the two later frames.
    EXPECT_EQ(added, 3);
}

// Delayed actions

TEST_F(CentralizerTest, ZeroDelayRunsOnTheNextPassInOrderOfRegistration) {
    std::vector<std::string> ran;
    Centralizer::Add_DelayedAct([&] { ran.push_back("a"); }, 0);
    Centralizer::Add_DelayedAct([&] { ran.push_back("b"); }, 0);
    // Unlike a periodic entry, an action with zero delay does not run inside the registering call.
    EXPECT_TRUE(ran.empty());
    Frames(1);
    EXPECT_THAT(ran, ElementsAre("a", "b"));
    Frames(2);
    EXPECT_THAT(ran, ElementsAre("a", "b")) << "each runs once";
    EXPECT_TRUE(Centralizer::instance->delayedActions.empty());
}

TEST_F(CentralizerTest, DelayRunsOnTheFirstFrameItIsDueAndKeepsTheOthersInOrder) {
    std::vector<std::string> ran;
    Centralizer::Add_DelayedAct([&] { ran.push_back("late"); }, 1.0f);
    Centralizer::Add_DelayedAct([&] { ran.push_back("early"); }, 0.5f);
    Centralizer::Add_DelayedAct([&] { ran.push_back("later"); }, 1.5f);
    // In steps of 0.25 s "early" is due on the second frame, "late" on the fourth and "later" on
    // the sixth. Taking "early" out of the middle of the list must not disturb the two around it.
    Frames(1, 0.25);
    EXPECT_TRUE(ran.empty());
    Frames(1, 0.25);
    EXPECT_THAT(ran, ElementsAre("early"));
    Frames(1, 0.25);
    EXPECT_THAT(ran, ElementsAre("early"));
    Frames(1, 0.25);
    EXPECT_THAT(ran, ElementsAre("early", "late"));
    ASSERT_EQ(Centralizer::instance->delayedActions.size(), 1u);
    Frames(2, 0.25);
    EXPECT_THAT(ran, ElementsAre("early", "late", "later"));
}

TEST_F(CentralizerTest, PausedGameClockHoldsGameDelaysButNotRealTimeOnes) {
    std::vector<std::string> ran;
    Centralizer::Add_DelayedAct([&] { ran.push_back("game"); }, 0.5f);
    // The last argument makes the delay count real time instead of game time.
    Centralizer::Add_DelayedAct([&] { ran.push_back("real"); }, 0.5f, true);
    // A scale of 0 stops game time while real time goes on, so only the second action can come due
    // until the scale is restored.
    engine::Time::SetTimeScale(0);
    Frames(60);
    EXPECT_THAT(ran, ElementsAre("real"));
    engine::Time::SetTimeScale(1);
    Frames(31);
    EXPECT_THAT(ran, ElementsAre("real", "game"));
}

TEST_F(CentralizerTest, ActionAddedByAnActionRunsOnALaterPass) {
    std::vector<int> frames;
    Centralizer::Add_DelayedAct(
        [&] {
            frames.push_back(engine::Time::frameCount());
            // Even with zero delay the new action waits for the next frame. An action that adds
            // itself again therefore runs once per frame instead of looping within one pass.
            Centralizer::Add_DelayedAct([&] { frames.push_back(engine::Time::frameCount()); }, 0);
        },
        0);
    Frames(2);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST_F(CentralizerTest, BoundActionOfAGoneOwnerNeverRuns) {
    Owner& owner = MakeOwner();
    Owner& keeper = MakeOwner("keeper");
    std::vector<std::string> ran;
    Centralizer::Add_DelayedMonoAct(
        &owner, [&] { ran.push_back("destroyed owner"); }, 0.1f);
    // A null owner is accepted here without running anything: the action is treated like one whose
    // owner is already gone. Add_Update refuses the same input.
    Centralizer::Add_DelayedMonoAct(
        nullptr, [&] { ran.push_back("no owner"); }, 0.1f);
    Centralizer::Add_DelayedMonoAct(
        &keeper, [&] { ran.push_back("kept"); }, 0.1f);
    engine::DestroyImmediate(owner.gameObject());
    Frames(1);
    EXPECT_EQ(Centralizer::instance->delayedActions.size(), 1u)
        << "gone owners are dropped at once, not when due";
    Frames(10);
    EXPECT_THAT(ran, ElementsAre("kept"));
}

TEST_F(CentralizerTest, FailingDelayedActionIsLoggedAndTheWalkGoesOn) {
    std::vector<std::string> ran;
    Centralizer::Add_DelayedAct([] { throw std::runtime_error("delayed boom"); }, 0);
    Centralizer::Add_DelayedAct([&] { ran.push_back("after"); }, 0);
    Frames(2);
    EXPECT_THAT(ran, ElementsAre("after"));
    // Two frames but one logged error, so an action that threw is not tried again.
    EXPECT_EQ(ErrorCount("delayed boom"), 1);
}

TEST_F(CentralizerTest, ManagerSurvivesSceneLoads) {
    world.RegisterScene(0, "first", [] {});
    world.RegisterScene(1, "second", [] {});
    world.Boot(0);
    bool ran = false;
    Centralizer::Add_DelayedAct([&] { ran = true; }, 0.5f);
    // The raw pointer is kept to compare identity after the load: a new manager under the same
    // name would have lost the pending action.
    Centralizer* manager = Centralizer::instance.get();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject().name(), "Centralization Manager");
    world.LoadScene(1);
    Frames(40);
    EXPECT_EQ(Centralizer::instance.get(), manager);
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace KOVA::test
