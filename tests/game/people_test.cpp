// Bystanders and name-tagged figures: standing animated on one collider, then falling as a
// rag doll with every part pushed, once.
#include "game/run/people.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/run/ragdoll.h"
#include "track_fixture.h"

namespace track_test {
namespace {

using engine::Vector3;

// Checks how a standing figure turns into a rag doll, for People, which is set off by a call or a
// bump, and for Ragdoll, which also hides a name tag. Figure builds the two bodies with their
// colliders, and Bystander adds the figure's own capsule and then People. The tests run one frame
// before looking at the part and collider lists, then call TurnRagdollOn or let physics cause the
// fall. Velocities are compared with impulse divided by mass, so the unequal masses tell an
// impulse from a directly set speed.
class PeopleTest : public TrackTest {
  protected:
    // A figure of two bodies (upper and lower, of different mass) with a collider each.
    engine::GameObject& Figure(const std::string& name, Vector3 at) {
        engine::GameObject& figure = Make(name, at);
        figure.AddComponent<engine::Animator>();
        // The first element names std::tuple so that the type of the braced list can be deduced.
        // The boxes are 0.8 high, so Upper spans 0.9 to 1.7 and Lower 0.1 to 0.9 above the base.
        for (auto [part, mass, y] : {std::tuple{"Upper", 2.0f, 1.3f}, {"Lower", 4.0f, 0.5f}}) {
            engine::GameObject& object = Make(part, at + Vector3(0, y, 0), &figure.transform());
            auto& body = object.AddComponent<engine::Rigidbody>();
            body.SetMass(mass);
            // Without gravity a part's velocity comes from the push alone, which lets the tests
            // compare it exactly with impulse / mass.
            body.SetUseGravity(false);
            object.AddComponent<engine::BoxCollider>(Vector3(0.4f, 0.8f, 0.3f));
        }
        return figure;
    }
    People& Bystander(Vector3 at = {0, 0, 0}) {
        engine::GameObject& figure = Figure("Bystander", at);
        // The capsule runs from the ground (0.95 - 0.95 = 0) to 1.9 and encloses both boxes. It
        // goes on before People, so it is already there when that component arrives.
        auto& own = figure.AddComponent<engine::CapsuleCollider>();
        own.SetRadius(0.45f);
        own.SetHeight(1.9f);
        own.SetCenter({0, 0.95f, 0});
        return figure.AddComponent<People>();
    }
    static Vector3 Velocity(const engine::Ref<engine::Rigidbody>& body) { return body->velocity(); }
};

TEST_F(PeopleTest, StandsAnimatedOnItsOwnColliderOnly) {
    People& people = Bystander();
    Frames(1);
    ASSERT_EQ(people.ragdollParts.size(), 2u);
    ASSERT_EQ(people.ragdollColliders.size(), 3u) << "the parts' colliders and its own";
    for (const auto& body : people.ragdollParts) EXPECT_TRUE(body->isKinematic());
    for (const auto& collider : people.ragdollColliders)
        EXPECT_EQ(collider->enabled(), collider == people.thisCollider);
    ASSERT_TRUE(people.anim);
    EXPECT_TRUE(people.anim->enabled());
}

TEST_F(PeopleTest, FallPushesEveryPartWithAnImpulseOf45ForwardAndHappensOnce) {
    People& people = Bystander();
    Frames(1);
    // The push is checked without running another frame, so no physics step can alter the
    // velocities first. Upper, of mass 2, must leave at 22.5 and Lower, of mass 4, at 11.25.
    people.TurnRagdollOn({0, 0, People::kPush});
    EXPECT_FALSE(people.anim->enabled());
    EXPECT_FALSE(people.thisCollider->enabled());
    EXPECT_FALSE(people.enabled());
    for (const auto& collider : people.ragdollColliders)
        EXPECT_EQ(collider->enabled(), collider != people.thisCollider);
    // Velocity changes by impulse / mass.
    for (const auto& body : people.ragdollParts) {
        SCOPED_TRACE(body->gameObject().name());
        EXPECT_FALSE(body->isKinematic());
        EXPECT_NEAR(glm::length(Velocity(body) - Vector3(0, 0, 45 / body->mass())), 0, 1e-3f);
    }
    // A second push on the fallen figure changes nothing.
    people.TurnRagdollOn({0, 0, People::kPush});
    // This push points sideways, so if it counted it would show up as 15 on x for Upper and 7.5
    // for Lower.
    people.TurnRagdollOn({30, 0, 0});
    for (const auto& body : people.ragdollParts)
        EXPECT_NEAR(glm::length(Velocity(body) - Vector3(0, 0, 45 / body->mass())), 0, 1e-3f);
}

TEST_F(PeopleTest, AnythingBumpingIntoTheBystanderKnocksItOver) {
    People& people = Bystander({0, 0, 0});
    engine::GameObject& ball = Make("Ball", {0, 1, -3});
    // The plain tag shows that a bump needs no special tag to knock the figure over.
    ball.SetTag("Untagged");
    auto& body = ball.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    ball.AddComponent<engine::SphereCollider>(0.3f);
    Frames(1);
    body.SetVelocity({0, 0, 10});
    // The surfaces start 3 - 0.3 - 0.45 = 2.25 units apart, about 0.225 s at this speed. The loop
    // ends at the fall, and the limit of 60 frames keeps a missed contact from hanging the test.
    for (int i = 0; i < 60 && people.enabled(); ++i) Frames(1);
    EXPECT_FALSE(people.enabled());
    EXPECT_FALSE(people.anim->enabled());
    for (const auto& part : people.ragdollParts) EXPECT_FALSE(part->isKinematic());
}

TEST_F(PeopleTest, RagdollHidesItsNameTagAndPushesEveryPart) {
    engine::GameObject& figure = Figure("Figure", {0, 0, 0});
    // The tag is not a child of the figure, so it can be reached just through the nameTag
    // reference set below.
    engine::GameObject& tag = Make("NameTag", {0, 2.2f, 0});
    auto& ragdoll = figure.AddComponent<Ragdoll>();
    ragdoll.nameTag = &tag;
    Frames(1);
    ASSERT_EQ(ragdoll.ragdollParts.size(), 2u);
    // This figure has no capsule of its own, so no collider is left enabled while it stands,
    // unlike the bystander.
    for (const auto& collider : ragdoll.ragdollColliders) EXPECT_FALSE(collider->enabled());
    ragdoll.TurnRagdollOn({0, 0, 20});
    EXPECT_FALSE(tag.activeSelf());
    EXPECT_FALSE(ragdoll.anim->enabled());
    for (const auto& collider : ragdoll.ragdollColliders) EXPECT_TRUE(collider->enabled());
    for (const auto& body : ragdoll.ragdollParts)
        EXPECT_NEAR(glm::length(Velocity(body) - Vector3(0, 0, 20 / body->mass())), 0, 1e-3f);
}

}  // namespace
}  // namespace track_test
