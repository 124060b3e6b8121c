/*
 * Checks the state machines: StateMate, which switches objects on and off per state and runs
 * callbacks, the GameStateManager built around game states, and the lighter StateStation. The
 * cases register boards, transitions and callbacks first, then request switches and compare the
 * resulting state, object activity, logged errors and recorded call order. Door serves as the
 * state type for the two templates, while the manager is run from a small booted scene.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "kova/game_state_manager.h"
#include "kova/state_mate.h"
#include "kova/state_station.h"
#include "tests/kova/kova_fixture.h"

namespace door {

// States for the machines under test. Broken and Locked mostly stand for targets that have no
// board or no transition.
enum class Door { Closed = 0, Open = 1, Locked = 2, Broken = 3 };

// Kept in the enum's own namespace so that argument-dependent lookup can find it from code
// elsewhere. The names given here appear in the expected log messages.
constexpr auto EnumNames(Door) {
    return std::to_array<engine::EnumName<Door>>({{Door::Closed, "Closed"},
                                                  {Door::Open, "Open"},
                                                  {Door::Locked, "Locked"},
                                                  {Door::Broken, "Broken"}});
}

}  // namespace door

namespace KOVA::test {
namespace {

using door::Door;
using ::testing::ElementsAre;
using Objects = std::vector<engine::Ref<engine::GameObject>>;

class StateMateTest : public KovaTest {
  protected:
    engine::GameObject& Make(const char* name) { return engine::CreateGameObject(name); }
};

// Follows one switch from Closed to Open. The callbacks record both the state and the sign's
// activity, which shows that state and objects change before the exit callback runs.
TEST_F(StateMateTest, SwitchRunsExitTransitionEntryWithTheNewStateAlreadyApplied) {
    engine::GameObject& closedSign = Make("closed");
    engine::GameObject& openSign = Make("open");
    // The second argument limits switching to defined transitions. The third, left out here, would
    // give each state a board at once, so this case adds its two boards by hand.
    StateMate<Door> mate(Door::Closed, true);
    mate.AddStateWithEnableList(Door::Closed, {&closedSign});
    mate.AddStateWithEnableList(Door::Open, {&openSign});
    std::vector<std::string> calls;
    auto note = [&](std::string what) {
        // The label is copied because the parameter is gone by the time the callback runs. The
        // mate and the sign are captured by reference, so their values are read at the moment of
        // the call.
        return [&, what] {
            calls.push_back(what + " in " + EnumText(mate.CurrentState()) +
                            (openSign.activeSelf() ? " open shown" : " open hidden"));
        };
    };
    mate.AddTransition(Door::Closed, Door::Open, note("transition"));
    mate.AddStateExitCallback(Door::Closed, note("exit"));
    mate.AddStateEntryCallback(Door::Open, note("entry"));
    mate.AddStateEntryCallback(Door::Closed, note("initial entry"));

    // Applies the starting state without a switch: Closed objects are shown, the others hidden,
    // and Closed's entry callback runs. No exit or transition callback takes part.
    mate.SetInitialSwitches();
    EXPECT_TRUE(closedSign.activeSelf());
    EXPECT_FALSE(openSign.activeSelf());
    EXPECT_THAT(calls, ElementsAre("initial entry in Closed open hidden"));

    // Drops the initial entry so that the next check sees the calls of the switch alone.
    calls.clear();
    EXPECT_TRUE(mate.SwitchState(Door::Open));
    EXPECT_EQ(mate.CurrentState(), Door::Open);
    EXPECT_FALSE(closedSign.activeSelf());
    EXPECT_THAT(calls, ElementsAre("exit in Open open shown", "transition in Open open shown",
                                   "entry in Open open shown"));
}

// A pair without a transition is an ordinary refusal: the call returns false, the state stays, no
// exit callback runs and nothing is logged.
TEST_F(StateMateTest, DefinedTransitionsOnlyRefusesOthersSilently) {
    StateMate<Door> mate(Door::Closed, true, true);
    mate.AddTransition(Door::Closed, Door::Open);
    int exits = 0;
    mate.AddStateExitCallback(Door::Closed, [&] { ++exits; });
    EXPECT_FALSE(mate.SwitchState(Door::Locked));
    EXPECT_EQ(mate.CurrentState(), Door::Closed);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(log.lines().empty());
}

// With the limit off, a pair needs no transition, but both states still need a board. The third
// argument supplies them.
TEST_F(StateMateTest, AnySwitchBetweenBoardsWhenNotLimited) {
    StateMate<Door> mate(Door::Closed, false, true);
    std::vector<std::string> calls;
    mate.AddStateExitCallback(Door::Closed, [&] { calls.push_back("exit"); });
    mate.AddStateEntryCallback(Door::Broken, [&] { calls.push_back("entry"); });
    EXPECT_TRUE(mate.SwitchState(Door::Broken));
    EXPECT_THAT(calls, ElementsAre("exit", "entry"));
}

// Staying in the same state is not a shortcut: exit and entry both run. As this mate is limited,
// the pair Open to Open must be defined like other pairs.
TEST_F(StateMateTest, SwitchToTheCurrentStateIsAFullSwitch) {
    StateMate<Door> mate(Door::Open, true, true);
    mate.AddTransition(Door::Open, Door::Open);
    std::vector<std::string> calls;
    mate.AddStateExitCallback(Door::Open, [&] { calls.push_back("exit"); });
    mate.AddStateEntryCallback(Door::Open, [&] { calls.push_back("entry"); });
    EXPECT_TRUE(mate.SwitchState(Door::Open));
    EXPECT_THAT(calls, ElementsAre("exit", "entry"));
}

// The missing target board is found at switch time, before the state changes or the exit callback
// runs, so a failed switch leaves nothing half done. Unlike an undefined transition, it is logged
// as an error.
TEST_F(StateMateTest, SwitchToAStateWithoutABoardChangesNothing) {
    StateMate<Door> mate(Door::Closed, true);
    mate.AddStateWithEnableList(Door::Closed);
    mate.AddTransition(Door::Closed, Door::Open);  // the target needs no board to be named
    int exits = 0;
    mate.AddStateExitCallback(Door::Closed, [&] { ++exits; });
    EXPECT_FALSE(mate.SwitchState(Door::Open));
    EXPECT_EQ(mate.CurrentState(), Door::Closed);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(ErrorCount("Open state dont exist"), 1);
}

TEST_F(StateMateTest, CallbacksRunInOrderOfAddition) {
    StateMate<Door> mate(Door::Closed, false, true);
    std::vector<int> order;
    mate.AddStateEntryCallback(Door::Open, [&] { order.push_back(1); });
    mate.AddStateEntryCallback(Door::Open, [&] { order.push_back(2); });
    mate.SwitchState(Door::Open);
    EXPECT_THAT(order, ElementsAre(1, 2));
}

// The pair identifies a transition, so a second one is an error and its callback is dropped. More
// callbacks for an existing pair go through AddTranstionCallback.
TEST_F(StateMateTest, SecondIdenticalTransitionIsRefusedAndKeepsTheFirst) {
    StateMate<Door> mate(Door::Closed, true, true);
    std::vector<std::string> calls;
    mate.AddTransition(Door::Closed, Door::Open, [&] { calls.push_back("first"); });
    mate.AddTransition(Door::Closed, Door::Open, [&] { calls.push_back("second"); });
    EXPECT_EQ(ErrorCount("Transition Already Exists Closed=>Open"), 1);
    mate.SwitchState(Door::Open);
    EXPECT_THAT(calls, ElementsAre("first"));
}

// Only Closed has a board. Locked is reported twice, by the transition and by the transition
// callback that start from it; Broken and Open are reported once each by the entry and exit
// callbacks.
TEST_F(StateMateTest, MissingBoardsAndTransitionsAreReportedAndAddNothing) {
    StateMate<Door> mate(Door::Closed, true);
    mate.AddStateWithEnableList(Door::Closed);
    mate.AddTransition(Door::Locked, Door::Open);
    mate.AddStateEntryCallback(Door::Broken, [] {});
    mate.AddStateExitCallback(Door::Open, [] {});
    mate.AddTranstionCallback(Door::Locked, Door::Open, [] {});
    // Closed has a board here, so the lookup gets past the state and reports the missing
    // transition instead.
    mate.AddTranstionCallback(Door::Closed, Door::Open, [] {});
    EXPECT_EQ(ErrorCount("Locked state dont exist"), 2);
    EXPECT_EQ(ErrorCount("Broken state dont exist"), 1);
    EXPECT_EQ(ErrorCount("Open state dont exist"), 1);
    EXPECT_EQ(ErrorCount("Transition doesnt Exists Closed=>Open"), 1);
    // Failed calls must not create boards as a side effect, so Closed is still the single entry.
    EXPECT_EQ(mate.switchBoardDictionary.size(), 1u);
}

// An object may belong to several states. Going from Open to Locked must leave shared on, although
// it is also in the list of the state being left.
TEST_F(StateMateTest, ObjectListedInTwoStatesIsActiveInEither) {
    engine::GameObject& shared = Make("shared");
    engine::GameObject& lockedOnly = Make("locked only");
    StateMate<Door> mate(Door::Closed, false, true);
    mate.AddStateWithEnableList(Door::Open, {&shared});
    mate.AddStateWithEnableList(Door::Locked, {&shared, &lockedOnly});
    // Closed lists no objects, so both start hidden.
    mate.SetInitialSwitches();
    EXPECT_FALSE(shared.activeSelf());
    mate.SwitchState(Door::Open);
    EXPECT_TRUE(shared.activeSelf());
    EXPECT_FALSE(lockedOnly.activeSelf());
    mate.SwitchState(Door::Locked);
    EXPECT_TRUE(shared.activeSelf());
    EXPECT_TRUE(lockedOnly.activeSelf());
}

TEST_F(StateMateTest, LoggedSwitchNamesBothStates) {
    StateMate<Door> mate(Door::Closed, false, true);
    mate.logStateSwitches = true;
    mate.SwitchState(Door::Open);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Switching from Closed to Open"));
}

// A current state without a board is a setup mistake and throws, whereas a target without one logs
// an error and returns false. Callers that skip the board for the initial state meet the exception
// at the first use.
TEST_F(StateMateTest, CurrentStateWithoutABoardIsReportedToTheCaller) {
    StateMate<Door> mate(Door::Closed, false);
    EXPECT_THROW(mate.SetInitialSwitches(), std::out_of_range);
    EXPECT_THROW(mate.SwitchState(Door::Open), std::out_of_range);
}

TEST_F(StateMateTest, AccessViewListensButCannotSwitch) {
    StateMate<Door> mate(Door::Closed, true, true);
    mate.AddTransition(Door::Closed, Door::Open);
    // The view refers to the same mate, not a copy. Callbacks added through it therefore run when
    // the owner of the mate switches.
    IStateMateAccess<Door>& view = mate;
    std::vector<std::string> calls;
    view.AddTranstionCallback(Door::Closed, Door::Open, [&] { calls.push_back("transition"); });
    view.AddStateEntryCallback(Door::Open, [&] { calls.push_back("entry"); });
    mate.SwitchState(Door::Open);
    EXPECT_EQ(view.CurrentState(), Door::Open);
    EXPECT_THAT(calls, ElementsAre("transition", "entry"));
}

// Game-state manager

class GameStateManagerTest : public StateMateTest {
  protected:
    // Boots a scene holding one object per group and a manager. The object lists are assigned
    // after AddComponent, so the manager has to read them later than its creation; the extra frame
    // gives it time to start.
    void SetUp() override {
        world.RegisterScene(0, "screens", [this] {
            start = &Make("start");
            purchase = &Make("purchase");
            inGame = &Make("in game");
            auto& manager = Make("manager").AddComponent<GameStateManager>();
            manager.startObjs = {start};
            manager.purchaseObjs = {purchase};
            manager.inGameObjs = {inGame};
        });
        world.Boot(0);
        Frames(1);
    }
    // Null until the scene builder has run. The world owns the objects, and these pointers are for
    // looking at them in the cases below.
    engine::GameObject* start = nullptr;
    engine::GameObject* purchase = nullptr;
    engine::GameObject* inGame = nullptr;
};

TEST_F(GameStateManagerTest, StartsWithOnlyTheStartObjects) {
    EXPECT_EQ(GameStateManager::State(), GameState::Init);
    EXPECT_TRUE(start->activeSelf());
    EXPECT_FALSE(purchase->activeSelf());
    EXPECT_FALSE(inGame->activeSelf());
}

TEST_F(GameStateManagerTest, FollowsOnlyTheDefinedTransitions) {
    // Init has no transition to Success, so the request leaves the state as it was.
    GameStateManager::RequestSwitch(GameState::Success);
    EXPECT_EQ(GameStateManager::State(), GameState::Init);

    GameStateManager::RequestSwitch(GameState::Action);
    EXPECT_TRUE(GameStateManager::inAction());
    EXPECT_TRUE(inGame->activeSelf());
    EXPECT_FALSE(start->activeSelf());
    EXPECT_FALSE(purchase->activeSelf());

    // Walks on from Action to Fail, back to Action, then to Success. Each step starts from the
    // state the previous one reached, so the order of the list matters.
    for (GameState next : {GameState::Fail, GameState::Action, GameState::Success}) {
        GameStateManager::RequestSwitch(next);
        EXPECT_EQ(GameStateManager::State(), next);
    }
    GameStateManager::RequestSwitch(GameState::Init);
    EXPECT_EQ(GameStateManager::State(), GameState::Success) << "Success is final";
}

TEST_F(GameStateManagerTest, OthersListenThroughTheAccessView) {
    int entries = 0;
    // The manager hands out the access view, so other code can add callbacks while switches still
    // go through RequestSwitch.
    GameStateManager::stateAccess()->AddStateEntryCallback(GameState::Purchase, [&] { ++entries; });
    GameStateManager::RequestSwitch(GameState::Purchase);
    EXPECT_EQ(entries, 1);
}

// State station

class StateStationTest : public KovaTest {};

// An undefined pair keeps the state and calls nothing but, unlike a limited StateMate, logs an
// error. For a defined pair, its own action runs first and the general event follows with the old
// and new state.
TEST_F(StateStationTest, OnlyDefinedPairsSwitchAndTheActionRunsBeforeTheEvent) {
    StateStation<Door> station(Door::Closed);
    std::vector<std::string> calls;
    station.Transition(Door::Closed, Door::Open, [&] { calls.push_back("action"); });
    station.onTransition.Subscribe([&](Door from, Door to) {
        calls.push_back("event " + EnumText(from) + " " + EnumText(to));
    });

    station.Set(Door::Locked);
    EXPECT_EQ(station.currentState(), Door::Closed);
    EXPECT_EQ(ErrorCount("Transition Closed => Locked not defined"), 1);
    EXPECT_TRUE(calls.empty());

    station.Set(Door::Open);
    EXPECT_EQ(station.currentState(), Door::Open);
    EXPECT_THAT(calls, ElementsAre("action", "event Closed Open"));
}

// Repeating a pair is allowed here, in contrast to StateMate: the actions add up and run in order
// of registration. The event still fires once per switch, not once per registration.
TEST_F(StateStationTest, RegisteringAPairTwiceAddsToItsAction) {
    StateStation<Door> station(Door::Closed);
    std::vector<int> order;
    station.Transition(Door::Closed, Door::Open, [&] { order.push_back(1); });
    station.Transition(Door::Closed, Door::Open, [&] { order.push_back(2); });
    // Registering without an action leaves the two earlier ones in place.
    station.Transition(Door::Closed, Door::Open);
    int events = 0;
    int id = station.onTransition.Subscribe([&](Door, Door) { ++events; });
    station.Set(Door::Open);
    EXPECT_THAT(order, ElementsAre(1, 2));
    EXPECT_EQ(events, 1);

    // The id from Subscribe removes that listener. The next switch still happens, which the state
    // shows, but the event count stays at 1.
    station.onTransition.Unsubscribe(id);
    station.Transition(Door::Open, Door::Closed);
    station.Set(Door::Closed);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(station.currentState(), Door::Closed);
}

}  // namespace
}  // namespace KOVA::test
