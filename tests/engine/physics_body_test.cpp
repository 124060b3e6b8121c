/*
 * Runs rigid bodies and colliders through fixed steps and compares poses, speeds and contacts with
 * values worked out by hand. Typically a test makes objects, sets up a body, calls Steps and reads
 * the transform or the body. Poses flow both ways: a dynamic body writes its pose to the
 * transform, a kinematic one follows it, and placing a dynamic object by hand moves its body at
 * the next step. Later tests cover how colliders find the body above them, what copies keep, and
 * how capsules and meshes treat bad settings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics_fixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

using PhysicsBodies = PhysicsTest;

// Must equal the length of one fixture step, since the expected values are built from it; 50 steps
// are one second.
constexpr float kStep = 0.02f;

// The radius of 0.5 matters to the tests: a ball resting on a surface at y = 0 has its centre at y
// = 0.5.
Rigidbody& Ball(PhysicsTest& test, GameObject& object, float mass = 1) {
    (void)test;
    auto& body = object.AddComponent<Rigidbody>();
    body.SetMass(mass);
    object.AddComponent<SphereCollider>(0.5f);
    return body;
}

// Adds no Rigidbody, so the box is static. It is 1 thick, and the tests centre it at y = -0.5 to
// put its top at y = 0.
GameObject& Floor(GameObject& object) {
    object.AddComponent<BoxCollider>(Vector3(20, 1, 20));
    return object;
}

TEST_F(PhysicsBodies, GravitySwitchStartsAndStopsTheFall) {
    GameObject& ball = Make("ball", {0, 10, 0});
    Rigidbody& body = Ball(*this, ball);
    body.SetUseGravity(false);
    Steps(25);
    EXPECT_EQ(ball.transform().position().y, 10);
    EXPECT_EQ(body.velocity(), Vector3(0, 0, 0));

    body.SetUseGravity(true);
    Steps(50);  // one second of falling
    // Because the speed changes before the move, the fall comes to about 5.003 rather than the
    // 4.905 of continuous motion. The position check therefore depends on the order within a step
    // as well as on gravity.
    EXPECT_NEAR(body.velocity().y, -9.81f, 1e-3f);
    // Each step adds g × dt to the speed before moving: 9.81 × 0.02² × (1 + ... + 50).
    EXPECT_NEAR(ball.transform().position().y, 10 - 9.81f * kStep * kStep * 1275, 1e-3f);

    body.SetUseGravity(false);
    float y = ball.transform().position().y;
    Steps(10);
    EXPECT_NEAR(body.velocity().y, -9.81f, 1e-3f);  // keeps its speed, gains no more
    EXPECT_NEAR(ball.transform().position().y, y - 9.81f * 10 * kStep, 1e-3f);
}

TEST_F(PhysicsBodies, WorldGravityCanBeChanged) {
    GameObject& ball = Make("ball", {0, 10, 0});
    Rigidbody& body = Ball(*this, ball);
    Physics::SetGravity({0, 0, 5});
    EXPECT_EQ(Physics::gravity(), Vector3(0, 0, 5));
    Steps(10);
    // Ten steps last 0.2 s, and 5 × 0.2 = 1. No speed along y shows that the new gravity replaces
    // the old one instead of adding to it.
    EXPECT_NEAR(body.velocity().z, 1, 1e-4f);
    EXPECT_NEAR(body.velocity().y, 0, 1e-6f);
}

struct ForceCase {
    ForceMode mode;
    float mass;
    // Its unit depends on the mode: an impulse, a change of speed, a force or an acceleration.
    Vector3 push;
    Vector3 expected;  // velocity after one step, without gravity
};

class PhysicsForces : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(PhysicsForces, ChangeVelocityByTheirMode) {
    const ForceCase& c = GetParam();
    GameObject& ball = Make("ball");
    Rigidbody& body = Ball(*this, ball, c.mass);
    body.SetUseGravity(false);
    Steps(1);
    body.AddForce(c.push, c.mode);
    Steps(1);
    Vector3 v = body.velocity();
    EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(v.z, c.expected.z, 1e-5f);
}

// Impulse and Force are divided by mass, VelocityChange and Acceleration are not. Force and
// Acceleration also act over the step's time: 10 / 2 × 0.02 = 0.1 against 10 × 0.02 = 0.2.
INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsForces,
    ::testing::Values(ForceCase{ForceMode::Impulse, 1, {0, 0, 45}, {0, 0, 45}},
                      ForceCase{ForceMode::Impulse, 2, {0, 0, 45}, {0, 0, 22.5f}},
                      ForceCase{ForceMode::Impulse, 0.5f, {3, -1, 0}, {6, -2, 0}},
                      ForceCase{ForceMode::VelocityChange, 4, {0, 2, 0}, {0, 2, 0}},
                      ForceCase{ForceMode::Force, 2, {10, 0, 0}, {10.0f / 2 * kStep, 0, 0}},
                      ForceCase{ForceMode::Acceleration, 2, {10, 0, 0}, {10 * kStep, 0, 0}}));

TEST_F(PhysicsBodies, ImpulseActsAtOnceAndForceOnlyForOneStep) {
    GameObject& ball = Make("ball");
    Rigidbody& body = Ball(*this, ball, 3);
    body.SetUseGravity(false);
    body.AddForce({0, 0, 9}, ForceMode::Impulse);
    // Read before any step has run: an impulse changes the velocity during the call itself, by 9 /
    // 3 = 3.
    EXPECT_NEAR(body.velocity().z, 3, 1e-6f);
    body.AddForce({0, 0, 300}, ForceMode::Force);
    Steps(3);
    // The force adds 300 / 3 × 0.02 = 2 in the first step only, giving 5. If it lasted all three
    // steps, the speed would be 9.
    EXPECT_NEAR(body.velocity().z, 3 + 300.0f / 3 * kStep, 1e-4f);
}

TEST_F(PhysicsBodies, KinematicBodyFollowsItsTransformAndIgnoresForces) {
    GameObject& mover = Make("mover", {0, 0, 0});
    Rigidbody& body = mover.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    mover.AddComponent<BoxCollider>();
    // This step fixes the starting pose, from which the next one measures the movement.
    Steps(1);
    for (int i = 0; i < 5; ++i) {
        mover.transform().Translate({0, 0, 0.1f});
        Steps(1);
    }
    EXPECT_NEAR(mover.transform().position().z, 0.5f, 1e-6f);  // gravity does not pull it
    // A kinematic body's velocity comes from how far its transform moved in the last step: 0.1 /
    // 0.02 = 5.
    EXPECT_NEAR(body.velocity().z, 0.1f / kStep, 1e-3f);       // the speed it was driven at
    body.AddForce({0, 100, 0}, ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(mover.transform().position().y, 0, 1e-6f);
    RaycastHit hit;
    // The unit box is now centred at z = 0.5, so its near face is at 0 and the ray travels 5. A
    // collider left behind would be hit at 4.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 5, 1e-3f);  // its collider went along
}

TEST_F(PhysicsBodies, KinematicBodyPushesADynamicOne) {
    GameObject& ball = Make("ball", {0, 0, 2});
    Rigidbody& body = Ball(*this, ball);
    body.SetUseGravity(false);
    GameObject& pusher = Make("pusher", {0, 0, 0});
    pusher.AddComponent<Rigidbody>().SetIsKinematic(true);
    pusher.AddComponent<BoxCollider>();
    Steps(1);
    // The gap between box and ball is 1 at first, so contact comes after about ten moves. The box
    // ends at z = 2 with its front at 2.5, which the ball's centre must have passed.
    for (int i = 0; i < 20; ++i) {
        pusher.transform().Translate({0, 0, 0.1f});
        Steps(1);
    }
    EXPECT_GT(body.velocity().z, 1);
    EXPECT_GT(ball.transform().position().z, 2.5f);
}

TEST_F(PhysicsBodies, DynamicBodyWritesItsPoseBackAndMayBeTeleported) {
    GameObject& parent = Make("parent", {5, 0, 0});
    // The position given is in world space even with a parent, so the local position here is (0,
    // 10, 0).
    GameObject& ball = Make("ball", {5, 10, 0}, &parent.transform());
    Rigidbody& body = Ball(*this, ball);
    body.SetVelocity({1, 0, 0});
    Steps(10);
    // The simulation works in world space, so the result has to be turned back into a local pose
    // under the parent at x = 5.
    EXPECT_NEAR(ball.transform().position().x, 5 + 10 * kStep, 1e-4f);
    EXPECT_LT(ball.transform().localPosition().y, 10);

    // Writing the transform between steps moves the body without stopping it: one step later it is
    // 1 × 0.02 from the new place, with the fall going on as well.
    ball.transform().SetPosition({0, 50, 0});
    Steps(1);
    EXPECT_NEAR(ball.transform().position().x, kStep, 1e-4f);  // from the new place
    EXPECT_NEAR(body.velocity().x, 1, 1e-5f);                  // at the same speed
    EXPECT_LT(ball.transform().position().y, 50);
}

TEST_F(PhysicsBodies, SwitchingKindStartsTheBodyAtRest) {
    GameObject& ball = Make("ball", {0, 10, 0});
    Rigidbody& body = Ball(*this, ball);
    body.SetIsKinematic(true);
    Steps(5);
    EXPECT_EQ(ball.transform().position().y, 10);

    body.SetIsKinematic(false);
    // The velocity is read before any step, so the switch itself must leave the body at rest. The
    // impulse that follows then gives exactly 45.
    EXPECT_EQ(body.velocity(), Vector3(0, 0, 0));
    body.AddForce({0, 0, 45}, ForceMode::Impulse);
    EXPECT_NEAR(body.velocity().z, 45, 1e-5f);
    Steps(5);
    EXPECT_LT(ball.transform().position().y, 10);
    EXPECT_GT(ball.transform().position().z, 1);

    // The body is moving fast at this point, and becoming kinematic must drop that speed at once
    // rather than let it drift on.
    body.SetIsKinematic(true);
    EXPECT_EQ(body.velocity(), Vector3(0, 0, 0));
    Vector3 at = ball.transform().position();
    Steps(5);
    EXPECT_EQ(ball.transform().position(), at);
}

TEST_F(PhysicsBodies, SleepHoldsTheBodyUntilWokenAndRestingBodiesFallAsleep) {
    Floor(Make("floor", {0, -0.5f, 0}));
    GameObject& ball = Make("ball", {0, 5, 0});
    Rigidbody& body = Ball(*this, ball);
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    Steps(20);
    // Exact equality, because a sleeping body is not touched by gravity at all.
    EXPECT_EQ(ball.transform().position().y, 5);
    body.WakeUp();
    EXPECT_FALSE(body.IsSleeping());
    // Six seconds: the fall of 4.5 takes just under one, which leaves ample time to settle and for
    // the quiet period.
    Steps(300);  // lands, settles and sleeps after two quiet seconds
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_TRUE(body.IsSleeping());
}

TEST_F(PhysicsBodies, SleepingBodyFallsWhenItsSupportGoes) {
    GameObject& floor = Floor(Make("floor", {0, -0.5f, 0}));
    GameObject& ball = Make("ball", {0, 0.5f, 0});
    Rigidbody& body = Ball(*this, ball);
    Steps(200);
    ASSERT_TRUE(body.IsSleeping());
    // A sleeping body is not simulated, so taking its support away has to wake it; otherwise it
    // would hang in the air.
    floor.GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(10);
    // Ten steps of free fall cover 9.81 × 0.0004 × 55 ≈ 0.216, from 0.5 to about 0.284. The limit
    // leaves little room for a late wake-up.
    EXPECT_LT(ball.transform().position().y, 0.3f);
}

TEST_F(PhysicsBodies, DragSlowsEachStep) {
    GameObject& ball = Make("ball");
    Rigidbody& body = Ball(*this, ball);
    body.SetUseGravity(false);
    body.SetDrag(5);
    body.SetVelocity({10, 0, 0});
    Steps(10);
    // A step divides the speed by 1 + 5 × 0.02 = 1.1, leaving about 3.86 after ten. Smooth
    // exponential decay would give 3.68, so the formula is tied to the step.
    EXPECT_NEAR(body.velocity().x, 10 * std::pow(1 / (1 + 5 * kStep), 10), 1e-3f);
}

TEST_F(PhysicsBodies, LandingIsOneCollisionForBothSides) {
    GameObject& floor = Floor(Make("floor", {0, -0.5f, 0}));
    floor.AddComponent<ContactRecorder>(&events, "floor");
    GameObject& ball = Make("ball", {0, 2, 0});
    Ball(*this, ball);
    auto& recorder = ball.AddComponent<ContactRecorder>(&events, "ball");
    Steps(200);  // falls, lands, rests
    // Both recorders write to one list. Their order is left open, but the exact count means that
    // neither a bounce nor the long rest may add an entry.
    EXPECT_THAT(events, ::testing::UnorderedElementsAre("ball.CollisionEnter(floor)",
                                                        "floor.CollisionEnter(ball)"));
    ASSERT_TRUE(recorder.lastCollision);
    const Collision& collision = *recorder.lastCollision;
    // The ball's centre drops from 2 to 0.5, which gives about 5.4 at impact; -4 is a loose bound.
    // The sign is as seen from the ball.
    EXPECT_LT(collision.relativeVelocity().y, -4);  // it came down at about √(2 g 1.5)
    EXPECT_EQ(collision.rigidbody(), nullptr);      // the floor has none
    ASSERT_GT(collision.contactCount(), 0);
    EXPECT_NEAR(collision.contacts()[0].normal.y, 1, 1e-3f);  // pushing the ball up
    EXPECT_NEAR(collision.contacts()[0].point.y, 0, 0.05f);
    EXPECT_GT(collision.impulse().y, 0);
}

TEST_F(PhysicsBodies, ChildCollidersShapeTheBodyAboveThem) {
    Floor(Make("floor", {0, -0.5f, 0}));
    GameObject& body = Make("body", {0, 3, 0});
    Rigidbody& rigidbody = body.AddComponent<Rigidbody>();
    GameObject& foot = Make("foot", {0, 2, 0}, &body.transform());
    auto& footCollider = foot.AddComponent<BoxCollider>(Vector3(1, 1, 1));
    // The foot has no body of its own, so its collider attaches to the Rigidbody on its parent.
    EXPECT_EQ(footCollider.attachedRigidbody(), &rigidbody);
    // Keeps the body upright over its foot, so that the heights below depend only on the shape.
    rigidbody.SetFreezeRotation(true);
    Steps(150);
    // The foot (1 below the body) rests on the floor.
    EXPECT_NEAR(body.transform().position().y, 1.5f, 0.02f);
    EXPECT_NEAR(foot.transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsBodies, NestedBodiesEachMoveByTheirOwnSimulation) {
    // A limb's body below a torso's body, as in a rag doll: each keeps its own motion.
    GameObject& torso = Make("torso", {0, 10, 0});
    Rigidbody& torsoBody = Ball(*this, torso);
    torsoBody.SetUseGravity(false);
    torsoBody.SetVelocity({1, 0, 0});
    // Made a child of a moving object on purpose: the transform hierarchy alone would carry the
    // limb along with the torso.
    GameObject& limb = Make("limb", {0, 12, 0}, &torso.transform());
    Rigidbody& limbBody = Ball(*this, limb);
    limbBody.SetUseGravity(false);
    limbBody.SetVelocity({0, 0, 2});
    Steps(10);
    EXPECT_NEAR(torso.transform().position().x, 10 * kStep, 1e-4f);
    EXPECT_NEAR(limb.transform().position().x, 0, 1e-4f);
    EXPECT_NEAR(limb.transform().position().z, 20 * kStep, 1e-4f);
    EXPECT_NEAR(limb.transform().position().y, 12, 1e-4f);

    // A sleeping body gets no new pose from the simulation, so the parent's movement must be
    // cancelled for it as well.
    limbBody.Sleep();  // a resting limb stays put while the torso moves on
    Steps(10);
    EXPECT_NEAR(torso.transform().position().x, 20 * kStep, 1e-4f);
    EXPECT_NEAR(limb.transform().position().x, 0, 1e-4f);
    EXPECT_TRUE(limbBody.IsSleeping());
}

TEST_F(PhysicsBodies, ColliderJoinsABodyAddedOrFoundAboveItLater) {
    Floor(Make("floor", {0, -0.5f, 0}));
    GameObject& crate = Make("crate", {0, 5, 0});
    auto& box = crate.AddComponent<BoxCollider>();
    GameObject& rock = Make("rock", {3, 5, 0});
    rock.AddComponent<SphereCollider>(0.5f);
    // Without a Rigidbody both colliders are static, and gravity leaves them where they are.
    Steps(5);
    EXPECT_EQ(crate.transform().position().y, 5);

    Rigidbody& body = crate.AddComponent<Rigidbody>();
    EXPECT_EQ(box.attachedRigidbody(), &body);
    // The rock keeps its world place when it gets a parent. Its lowest point is level with the
    // box's at y = 4.5, so both touch down together and the pair stays level.
    rock.transform().SetParent(&crate.transform());
    Steps(150);
    // Both rest on the floor as one body: the box on its face, the rock beside it.
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(rock.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsBodies, KinematicBodyWithOnlyTriggersStillReportsItsSpeed) {
    GameObject& mover = Make("mover");
    Rigidbody& body = mover.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    // A trigger gives the body no solid shape, yet its speed must still be worked out from the
    // movement: 0.3 / 0.02 = 15.
    mover.AddComponent<SphereCollider>().SetIsTrigger(true);
    Steps(1);
    mover.transform().Translate({0.3f, 0, 0});
    Steps(1);
    EXPECT_NEAR(body.velocity().x, 0.3f / kStep, 1e-3f);
}

TEST_F(PhysicsBodies, CollidersBecomeStaticWhenTheirBodyIsSwitchedOff) {
    GameObject& body = Make("body", {0, 5, 0});
    Rigidbody& rigidbody = body.AddComponent<Rigidbody>();
    auto& box = body.AddComponent<BoxCollider>();
    rigidbody.SetEnabled(false);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    Steps(20);
    EXPECT_EQ(body.transform().position().y, 5);
    RaycastHit hit;
    // The box is still there for queries without its body; its underside is at 5 - 0.5 = 4.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    rigidbody.SetEnabled(true);
    Steps(20);
    EXPECT_LT(body.transform().position().y, 5);
}

TEST_F(PhysicsBodies, CopiesTakeTheSettingsNotTheSimulationState) {
    GameObject& original = Make("original", {0, 0, 0});
    Rigidbody& body = Ball(*this, original, 2);
    body.SetUseGravity(false);
    body.SetVelocity({0, 0, 1});
    GameObject& copy = world.Instantiate(original, Vector3(10, 0, 0), Quaternion(1, 0, 0, 0));
    Rigidbody* copied = copy.GetComponent<Rigidbody>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->mass(), 2);
    // The velocity is carried over along with the mass, so the copy moves on its own at the same
    // speed, reaching z = 0.1 after five steps.
    EXPECT_NEAR(copied->velocity().z, 1, 1e-6f);
    Steps(5);
    EXPECT_NEAR(copy.transform().position().x, 10, 1e-6f);
    EXPECT_NEAR(copy.transform().position().z, 5 * kStep, 1e-5f);
    EXPECT_NEAR(original.transform().position().z, 5 * kStep, 1e-5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10, 5, 0.1f}, {0, -1, 0}, hit));
    // Compares addresses because the copy's collider must report the copy, not the object it was
    // made from.
    EXPECT_EQ(&hit.collider->gameObject(), &copy);
}

TEST_F(PhysicsBodies, CapsuleLiesAlongItsDirection) {
    struct Row {
        int direction;
        Vector3 from;
        Vector3 towards;
        float distance;
    };
    GameObject& capsule = Make("capsule", {0, 0, 0});
    auto& collider = capsule.AddComponent<CapsuleCollider>(0.5f, 4.0f, 1);
    // The height of 4 includes the round ends, so the capsule reaches 2 along its axis and 0.5
    // across it. From 10 away that gives 8 end on and 9.5 from the side. Directions 0, 1 and 2 are
    // x, y and z.
    for (Row row : {Row{0, {10, 0, 0}, {-1, 0, 0}, 8}, Row{1, {0, 10, 0}, {0, -1, 0}, 8},
                    Row{2, {10, 0, 0}, {-1, 0, 0}, 9.5f}, Row{2, {0, 0, 10}, {0, 0, -1}, 8}}) {
        collider.SetDirection(row.direction);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(row.from, row.towards, hit)) << row.direction;
        EXPECT_NEAR(hit.distance, row.distance, 1e-3f) << row.direction;
    }
    // An unknown direction is refused with an error, and the last good one, 2, stays in force.
    collider.SetDirection(7);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "direction 7"));
    EXPECT_EQ(collider.direction(), 2);
}

TEST_F(PhysicsBodies, BadMeshDataIsLoggedAndLeavesTheMeshAsItWas) {
    GameObject& track = Make("track");
    auto& mesh = track.AddComponent<MeshCollider>();
    EXPECT_TRUE(mesh.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}));
    // Index 3 is one past the last of three vertices. Both bad calls return false and must leave
    // the first mesh in place, whose three indices are counted below.
    EXPECT_FALSE(mesh.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "outside the 3 vertices"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"track\""));
    EXPECT_FALSE(mesh.SetMesh({{0, 0, 0}}, {0, 0}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not whole triangles"));
    EXPECT_EQ(mesh.triangles().size(), 3u);
    // Empty data is valid and replaces the mesh, unlike the refused calls before it.
    EXPECT_TRUE(mesh.SetMesh({}, {}));  // an empty mesh collides with nothing
    Steps(2);
    EXPECT_FALSE(Physics::Raycast({0.2f, 1, 0.2f}, {0, -1, 0}));
}

}  // namespace
}  // namespace engine::test
