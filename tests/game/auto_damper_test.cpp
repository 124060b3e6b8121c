// Overlap volumes and the damper: the list of colliders inside (entries in order, one per
// trigger met, removed on leaving or destruction) and the share of speed kept per step.
#include "game/run/auto_damper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/run/overlap_detection.h"
#include "track_fixture.h"

namespace track_test {
namespace {

using engine::Vector3;

class AutoDamperTest : public TrackTest {
  protected:
    // Each frame lasts one fixed step, so a count of frames is also a count of physics steps. The
    // damping checks rely on this, because the speed is cut once per step.
    void Steps(int count) { Frames(count, engine::Time::fixedDeltaTime()); }

    // The body is left as created; making it kinematic is the overlap component's own work, which
    // the first test checks. The default box reaches 10 units to each side, so a slow ball stays
    // inside for a whole test.
    OverlapDetection& Volume(Vector3 size = {20, 20, 20}) {
        engine::GameObject& object = Make("Volume");
        object.AddComponent<engine::Rigidbody>();
        object.AddComponent<engine::BoxCollider>(size).SetIsTrigger(true);
        return object.AddComponent<OverlapDetection>();
    }
    engine::Rigidbody& Ball(Vector3 at) {
        engine::GameObject& ball = Make("Ball", at);
        auto& body = ball.AddComponent<engine::Rigidbody>();
        // Without gravity, nothing but the damper changes the ball's speed along the way.
        body.SetUseGravity(false);
        ball.AddComponent<engine::SphereCollider>(0.25f);
        return body;
    }
    // A volume with a damper, and a ball inside it, moving and turning once it has entered.
    struct Setup {
        AutoDamper* damper;
        engine::Rigidbody* ball;
    };
    // The speed is given only once the volume has listed the ball. Set earlier, it would already
    // have been cut by the steps spent waiting, and the starting value would not be known.
    Setup Damped(Vector3 velocity, Vector3 spin) {
        OverlapDetection& volume = Volume();
        AutoDamper& damper = volume.gameObject().AddComponent<AutoDamper>();
        engine::Rigidbody& ball = Ball({0, 0, 0});
        // Entry may take more than one step to be noticed; the limit of five keeps a volume that
        // never reports from looping forever.
        for (int i = 0; i < 5 && !volume.IsOverLapping(); ++i) Steps(1);
        EXPECT_TRUE(volume.IsOverLapping());
        ball.SetVelocity(velocity);
        ball.SetAngularVelocity(spin);
        return {&damper, &ball};
    }
};

TEST_F(AutoDamperTest, VolumeMakesItsBodyKinematicAndListsWhatEntersInOrder) {
    OverlapDetection& volume = Volume({4, 4, 4});
    engine::Rigidbody& first = Ball({0, 0, -5});
    engine::Rigidbody& second = Ball({0, 0, 5});
    Steps(1);
    EXPECT_TRUE(volume.GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_FALSE(volume.IsOverLapping());

    // The ball created second enters first, so the list order can only come from the order of
    // entry and not from the order of creation.
    second.transform().SetPosition({0, 0, 1});
    Steps(2);
    first.transform().SetPosition({0, 0, -1});
    Steps(2);
    ASSERT_EQ(volume.items.size(), 2u);
    EXPECT_EQ(volume.items[0].get(), second.GetComponent<engine::Collider>());
    EXPECT_EQ(volume.items[1].get(), first.GetComponent<engine::Collider>());

    second.transform().SetPosition({0, 0, 10});
    Steps(2);
    ASSERT_EQ(volume.items.size(), 1u);
    EXPECT_EQ(volume.items[0].get(), first.GetComponent<engine::Collider>());

    // Destroyed while inside: it leaves the list too.
    engine::Destroy(first.gameObject());
    // Destruction moves nothing out of the box, so the entry has to be dropped without an ordinary
    // exit by movement.
    Steps(2);
    EXPECT_FALSE(volume.IsOverLapping());
}

TEST_F(AutoDamperTest, ColliderInsideTwoTriggersOfTheVolumeIsListedTwice) {
    OverlapDetection& volume = Volume({4, 4, 4});
    volume.gameObject()
        .AddComponent<engine::BoxCollider>(Vector3(4, 4, 4), Vector3(0, 0, 3))
        .SetIsTrigger(true);
    // The first box covers z from -2 to 2 and the second from 1 to 5, so a ball at 1.5 is inside
    // both and gets one entry for each.
    engine::Rigidbody& ball = Ball({0, 0, 1.5f});
    Steps(2);
    ASSERT_EQ(volume.items.size(), 2u);
    EXPECT_EQ(volume.items[0], volume.items[1]);
    ball.transform().SetPosition({0, 0, 4.5f});  // only in the second box now
    Steps(2);
    // Leaving one of the two triggers removes a single entry. The collider must stay listed for
    // the box that still holds it.
    EXPECT_EQ(volume.items.size(), 1u);
    ball.transform().SetPosition({0, 0, 20});
    Steps(2);
    EXPECT_TRUE(volume.items.empty());
}

// Each step keeps 0.65 of the speed. The start is about 0.559, so two steps leave 0.559 * 0.4225 =
// 0.236 and six leave about 0.042.
TEST_F(AutoDamperTest, BodyInsideKeepsRetainRateToTheNOfItsSpeedAfterNSteps) {
    Setup s = Damped({0.5f, 0, 0.25f}, {0, 0, 0});
    float start = glm::length(s.ball->velocity());
    for (int n = 1; n <= 6; ++n) {
        Steps(1);
        EXPECT_NEAR(glm::length(s.ball->velocity()), start * std::pow(0.65f, n), 1e-4f) << n;
    }
    // The damping scales the whole vector, so the direction survives; cutting each axis by a
    // different share would turn it.
    Vector3 direction = glm::normalize(s.ball->velocity());
    EXPECT_NEAR(glm::dot(direction, glm::normalize(Vector3(0.5f, 0, 0.25f))), 1, 1e-4f);
}

TEST_F(AutoDamperTest, SpinIsDampedOnlyWhenAskedAndNothingWhileDampingIsOff) {
    struct Case {
        bool shouldDamp, shouldDampRotation;
        float speedKept, spinKept;
    };
    // With damping on, 0.2 becomes 0.13 and, when asked, a spin of 2 becomes 1.3. The last case
    // shows that shouldDampRotation has no effect on its own: shouldDamp switches both.
    for (Case c :
         {Case{true, false, 0.65f, 1}, Case{true, true, 0.65f, 0.65f}, Case{false, true, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.shouldDamp << c.shouldDampRotation);
        engine::World local;
        engine::GameObject& volume = local.CreateGameObject("Volume");
        volume.AddComponent<engine::Rigidbody>();
        volume.AddComponent<engine::BoxCollider>(Vector3(20, 20, 20)).SetIsTrigger(true);
        volume.AddComponent<OverlapDetection>();
        auto& damper = volume.AddComponent<AutoDamper>();
        damper.shouldDamp = c.shouldDamp;
        damper.shouldDampRotation = c.shouldDampRotation;
        engine::GameObject& ballObject = local.CreateGameObject("Ball");
        auto& ball = ballObject.AddComponent<engine::Rigidbody>();
        ball.SetUseGravity(false);
        // The body's own angular drag would slow the spin as well and blur the share kept by the
        // damper.
        ball.SetAngularDrag(0);
        ballObject.AddComponent<engine::SphereCollider>(0.25f);
        // These frames let the volume list the ball while it is still at rest, so the single frame
        // after the speeds are set is the only one that damps them.
        for (int i = 0; i < 3; ++i) local.Frame(engine::Time::fixedDeltaTime());
        ball.SetVelocity({0.2f, 0, 0});
        ball.SetAngularVelocity({0, 2, 0});
        local.Frame(engine::Time::fixedDeltaTime());
        EXPECT_NEAR(ball.velocity().x, 0.2f * c.speedKept, 1e-4f);
        EXPECT_NEAR(ball.angularVelocity().y, 2 * c.spinKept, 1e-3f);
    }
}

TEST_F(AutoDamperTest, CrawlingBodyIsBroughtToRest) {
    // One step of plain damping would leave 0.00000325, which is not zero. The exact comparison
    // shows that a speed this small is set to zero instead of shrinking forever.
    Setup s = Damped({0.000005f, 0, 0}, {0, 0, 0});
    Steps(1);
    EXPECT_EQ(s.ball->velocity(), Vector3(0, 0, 0));
}

TEST_F(AutoDamperTest, DamperFindsTheVolumeOnItsObjectAndSkipsStaticColliders) {
    OverlapDetection& volume = Volume();
    AutoDamper& damper = volume.gameObject().AddComponent<AutoDamper>();
    // The wall has a collider but no Rigidbody. The volume still lists it, so the damper meets an
    // entry without a body to slow and must pass over it without logging an error.
    Make("Wall", {1, 0, 0}).AddComponent<engine::BoxCollider>(Vector3(1, 1, 1));
    Steps(3);
    // The test never assigns ovDetect; the damper has to find the component on its own object.
    EXPECT_EQ(damper.ovDetect.get(), &volume);
    EXPECT_TRUE(volume.IsOverLapping());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

}  // namespace
}  // namespace track_test
