/*
 * Drives trigger and collision hooks through a real world, one physics step per frame, and
 * compares the strings the hooks append to the fixture's shared event list. Helpers build a moving
 * kinematic ball and static gates, each with a recorder, so both sides of a meeting leave a trace.
 * Some tests move or switch objects between steps, while others change the world from inside a
 * hook. Where the order between the two sides doesn't matter, the list is filtered by object or
 * compared unordered. Clearing the list between phases keeps earlier enters out of later checks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/physics_fixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using PhysicsTriggers = PhysicsTest;

// The events of one object, in order.
std::vector<std::string> Of(const std::vector<std::string>& events, const std::string& name) {
    std::vector<std::string> out;
    for (const auto& event : events)
        if (event.rfind(name + ".", 0) == 0) out.push_back(event);
    return out;
}

// A kinematic trigger ball that game code moves by its transform.
GameObject& MakeMover(std::vector<std::string>& events, const Vector3& at) {
    GameObject& mover = World::Current().CreateGameObject("mover");
    mover.transform().SetPosition(at);
    // The body is what lets the ball meet gates at all: two triggers without one get no hooks, as
    // the pair table below shows.
    mover.AddComponent<Rigidbody>().SetIsKinematic(true);
    mover.AddComponent<SphereCollider>(0.5f).SetIsTrigger(true);
    // The recorder keeps a pointer to the list, so the list must outlive the object.
    mover.AddComponent<ContactRecorder>(&events, "mover");
    return mover;
}

// A static trigger without a body, 0.2 thick, so a gate at z = 5 fills 4.9 to 5.1.
GameObject& MakeGate(std::vector<std::string>& events, const std::string& name, float z) {
    GameObject& gate = World::Current().CreateGameObject(name);
    gate.transform().SetPosition({0, 0, z});
    gate.AddComponent<BoxCollider>(Vector3(2, 2, 0.2f)).SetIsTrigger(true);
    gate.AddComponent<ContactRecorder>(&events, name);
    return gate;
}

TEST_F(PhysicsTriggers, KinematicTriggerPassingAStaticOneEntersAndExitsOnceOnBothSides) {
    GameObject& gate = MakeGate(events, "gate", 5);
    GameObject& mover = MakeMover(events, {0, 0, 0});
    std::vector<float> enteredAt, exitedAt;
    gate.GetComponent<ContactRecorder>()->onTriggerEnter = [&](Collider& other) {
        enteredAt.push_back(other.transform().position().z);
    };
    gate.GetComponent<ContactRecorder>()->onTriggerExit = [&](Collider& other) {
        exitedAt.push_back(other.transform().position().z);
    };
    // Forty moves of 0.25 carry the ball from 0 to 10, right through the gate. They overlap while
    // the centre is between 4.4 and 5.6, a span of 1.2, so a move of 0.25 cannot jump over it.
    for (int i = 0; i < 40; ++i) {
        mover.transform().Translate({0, 0, 0.25f});
        Steps(1);
    }
    EXPECT_THAT(Of(events, "gate"),
                ElementsAre("gate.TriggerEnter(mover)", "gate.TriggerExit(mover)"));
    EXPECT_THAT(Of(events, "mover"),
                ElementsAre("mover.TriggerEnter(gate)", "mover.TriggerExit(gate)"));
    // The ball (radius 0.5) meets the gate (4.9..5.1) once its centre passes 4.4, and leaves
    // it past 5.6, seen at the first step that finds it.
    ASSERT_EQ(enteredAt.size(), 1u);
    // At 4.25 the ball reaches only 4.75, short of the gate; the next move, to 4.5, reaches 5.0.
    EXPECT_NEAR(enteredAt[0], 4.5f, 0.01f);
    ASSERT_EQ(exitedAt.size(), 1u);
    EXPECT_GT(exitedAt[0], 5.6f);
    // At 5.5 the ball's back is at 5.0, still inside; at 5.75 it is at 5.25 and clear. The bound
    // leaves no room for an exit one step late, at 6.0.
    EXPECT_LT(exitedAt[0], 5.9f);
}

// Which hooks a pair of overlapping colliders gets, by what each side carries.
struct PairCase {
    const char* name;
    bool firstTrigger;
    int firstBody;  // 0 none, 1 kinematic, 2 dynamic
    bool secondTrigger;
    int secondBody;
    const char* expected;  // the first object's hook, or "" for none
};

// PhysicsTest is already a gtest Test, so only the parameter interface is mixed in; TestWithParam
// would bring a second Test base.
class PhysicsPairRules : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PhysicsPairRules, NeedABodyOnOneSide) {
    const PairCase& c = GetParam();
    auto make = [&](const std::string& name, bool trigger, int body, float y) -> GameObject& {
        GameObject& object = Make(name, {0, y, 0});
        if (body) {
            auto& rigidbody = object.AddComponent<Rigidbody>();
            // Without gravity a dynamic object is not pulled away from its partner during the
            // steps.
            rigidbody.SetUseGravity(false);
            rigidbody.SetIsKinematic(body == 1);
        }
        object.AddComponent<BoxCollider>().SetIsTrigger(trigger);
        object.AddComponent<ContactRecorder>(&events, name);
        return object;
    };
    make("first", c.firstTrigger, c.firstBody, 0);
    // Boxes one unit high with centres 0.9 apart overlap by 0.1 from the first step.
    make("second", c.secondTrigger, c.secondBody, 0.9f);
    Steps(3);
    auto first = Of(events, "first");
    if (std::string(c.expected).empty()) {
        EXPECT_THAT(first, IsEmpty()) << c.name;
    } else {
        // The match is exact, so a repeated enter or an early trigger exit within the three steps
        // fails too.
        EXPECT_THAT(first, ElementsAre(std::string("first.") + c.expected + "(second)")) << c.name;
        EXPECT_EQ(Of(events, "second").size(), 1u) << c.name;
    }
}

// A pair with a trigger needs a body of either kind on one side; two solids need a dynamic one.
INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsPairRules,
    ::testing::Values(
        PairCase{"static triggers", true, 0, true, 0, ""},
        PairCase{"static trigger, static solid", true, 0, false, 0, ""},
        PairCase{"kinematic trigger, static trigger", true, 1, true, 0, "TriggerEnter"},
        PairCase{"kinematic trigger, static solid", true, 1, false, 0, "TriggerEnter"},
        PairCase{"kinematic solid, static trigger", false, 1, true, 0, "TriggerEnter"},
        PairCase{"dynamic solid, static trigger", false, 2, true, 0, "TriggerEnter"},
        PairCase{"kinematic solid, static solid", false, 1, false, 0, ""},
        PairCase{"kinematic solids", false, 1, false, 1, ""},
        PairCase{"dynamic solid, static solid", false, 2, false, 0, "CollisionEnter"},
        PairCase{"dynamic solid, kinematic solid", false, 2, false, 1, "CollisionEnter"}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in these names, so "static trigger,
        // static solid" becomes "static_trigger__static_solid". Names must stay distinct after
        // this.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(PhysicsTriggers, DisablingMidOverlapExitsBothSidesAndDoesNotEnterAgainWhileOff) {
    GameObject& gate = MakeGate(events, "gate", 0);
    MakeMover(events, {0, 0, 0});
    Steps(2);
    // One enter for each side; the second step, with the overlap unchanged, adds nothing.
    ASSERT_EQ(events.size(), 2u);
    events.clear();

    gate.GetComponent<BoxCollider>()->SetEnabled(false);
    // No step has run since the switch, so the exits come from within SetEnabled itself.
    EXPECT_THAT(events, ::testing::UnorderedElementsAre("gate.TriggerExit(mover)",
                                                        "mover.TriggerExit(gate)"));
    events.clear();
    Steps(5);
    EXPECT_THAT(events, IsEmpty());

    // Switched on again while still overlapping, it is a new meeting.
    gate.GetComponent<BoxCollider>()->SetEnabled(true);
    Steps(1);
    EXPECT_THAT(events, ::testing::UnorderedElementsAre("gate.TriggerEnter(mover)",
                                                        "mover.TriggerEnter(gate)"));
}

TEST_F(PhysicsTriggers, DeactivatedOrDestroyedSideLeavesWithAnExitToTheOtherSideOnly) {
    GameObject& first = MakeGate(events, "first", 0);
    GameObject& second = MakeGate(events, "second", 0.5f);
    // The ball covers -0.25 to 0.75 and so overlaps both gates, at 0 and 0.5, which don't touch
    // each other.
    MakeMover(events, {0, 0, 0.25f});
    Steps(1);
    events.clear();

    first.SetActive(false);
    // Matching the whole list also proves that the deactivated gate hears no exit of its own.
    EXPECT_THAT(events, ElementsAre("mover.TriggerExit(first)"));
    events.clear();
    world.Destroy(second);
    Steps(1);  // the destroy happens at the end of this frame
    EXPECT_THAT(events, ElementsAre("mover.TriggerExit(second)"));
    events.clear();
    Steps(3);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(PhysicsTriggers, HookMayDestroyWhatItTouchesAndTheOthersStillHearOfIt) {
    // Picked-up gates destroy themselves, as "dress+" gates with a component of their own do.
    MakeGate(events, "left", 0);
    MakeGate(events, "right", 0.3f);
    GameObject& mover = MakeMover(events, {0, 0, 0.15f});
    mover.GetComponent<ContactRecorder>()->onTriggerEnter = [&](Collider& other) {
        world.DestroyImmediate(other.gameObject());
    };
    Steps(3);
    // The recorder notes the enter before it runs the action, and the destroy delivers the exit at
    // once, so left's pair is complete before right's enter.
    EXPECT_THAT(Of(events, "mover"),
                ElementsAre("mover.TriggerEnter(left)", "mover.TriggerExit(left)",
                            "mover.TriggerEnter(right)", "mover.TriggerExit(right)"));
    EXPECT_EQ(world.Find("left"), nullptr);
    EXPECT_EQ(world.Find("right"), nullptr);
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(PhysicsTriggers, HookThatDisablesTheTouchedColliderPairsEveryEnterWithAnExit) {
    GameObject& gate = MakeGate(events, "gate", 0);
    GameObject& mover = MakeMover(events, {0, 0, 0});
    mover.GetComponent<ContactRecorder>()->onTriggerEnter = [&](Collider& other) {
        other.SetEnabled(false);
    };
    // The steps after the first would show a second enter if the disabled collider could still
    // meet the ball.
    Steps(3);
    EXPECT_THAT(Of(events, "mover"),
                ElementsAre("mover.TriggerEnter(gate)", "mover.TriggerExit(gate)"));
    EXPECT_THAT(Of(events, "gate"),
                ElementsAre("gate.TriggerEnter(mover)", "gate.TriggerExit(mover)"));
    EXPECT_FALSE(gate.GetComponent<BoxCollider>()->enabled());
}

TEST_F(PhysicsTriggers, HookThatDestroysItsOwnObjectEndsThePairForTheOtherSide) {
    GameObject& gate = MakeGate(events, "gate", 0);
    gate.GetComponent<ContactRecorder>()->onTriggerEnter = [&](Collider&) {
        world.DestroyImmediate(gate);
    };
    MakeMover(events, {0, 0, 0});
    Steps(3);
    // The gate, enabled first, is told first; gone before the mover heard, the mover hears
    // neither the enter nor an exit.
    EXPECT_THAT(Of(events, "mover"), IsEmpty());
    EXPECT_THAT(Of(events, "gate"), ElementsAre("gate.TriggerEnter(mover)"));
}

TEST_F(PhysicsTriggers, ChildColliderReportsToItsObjectAndToTheBodyAbove) {
    GameObject& body = Make("body", {0, 0, 0});
    body.AddComponent<Rigidbody>().SetIsKinematic(true);
    body.AddComponent<ContactRecorder>(&events, "body");
    // The body has no collider of its own, so whatever it hears must come through the hand. The
    // gate in turn names the hand, the object that holds the collider.
    GameObject& hand = Make("hand", {0, 0, 3}, &body.transform());
    hand.AddComponent<SphereCollider>(0.25f).SetIsTrigger(true);
    hand.AddComponent<ContactRecorder>(&events, "hand");
    MakeGate(events, "gate", 3);
    Steps(1);
    EXPECT_EQ(hand.GetComponent<SphereCollider>()->attachedRigidbody(),
              body.GetComponent<Rigidbody>());
    EXPECT_THAT(events, ::testing::UnorderedElementsAre("hand.TriggerEnter(gate)",
                                                        "body.TriggerEnter(gate)",
                                                        "gate.TriggerEnter(hand)"));
}

TEST_F(PhysicsTriggers, DisabledComponentHearsNothing) {
    MakeGate(events, "gate", 0);
    GameObject& mover = MakeMover(events, {0, 0, 0});
    // Only the recorder is switched off; the ball's collider stays on, so the gate still hears the
    // enter.
    mover.GetComponent<ContactRecorder>()->SetEnabled(false);
    Steps(2);
    EXPECT_THAT(events, ElementsAre("gate.TriggerEnter(mover)"));
}

}  // namespace
}  // namespace engine::test
