#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/world.h"
#include "engine/graphics/virtual_camera.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        camera = &world.CreateGameObject("vcam").AddComponent<VirtualCamera>();
        camera->binding = CameraBinding::World;
        camera->Follow = &target->transform();
        camera->LookAt = &target->transform();
    }
    void Frames(int count, double step = 1.0 / 60) {
        for (int i = 0; i < count; ++i) world.Frame(step);
    }
    Vector3 Forward() const { return camera->transform().forward(); }

    World world;
    GameObject* target = &world.CreateGameObject("dancer");
    VirtualCamera* camera = nullptr;
};

TEST_F(CameraTest, FollowsWithDampingAtTheSamePaceWhateverTheFrameRate) {
    Frames(1);
    // The first frame snaps to the wanted place.
    ExpectNear(camera->transform().position(), {0, 5, -10});
    ExpectNear(Forward(), glm::normalize(Vector3(0, -5, 10)));

    target->transform().SetPosition({0, 0, 10});
    Frames(1);
    // One 1/60 s frame closes 1 - e^(-4.6/60) of the 10 units.
    float expected = -10 + 10 * (1 - std::exp(-4.60517f / 60));
    EXPECT_NEAR(camera->transform().position().z, expected, 1e-3);
    // Aimed at the target, not where the camera wants to be.
    ExpectNear(Forward(), glm::normalize(Vector3(0, 0, 10) - camera->transform().position()));

    Frames(59);
    float at60 = camera->transform().position().z;
    EXPECT_NEAR(at60, 0, 10 * 0.01f + 1e-3f) << "99% of the gap is gone after the damping time";

    // The same second at 30 frames a second ends in the same place.
    World other;
    GameObject& follower = other.CreateGameObject("dancer");
    auto& slow = other.CreateGameObject("vcam").AddComponent<VirtualCamera>();
    slow.binding = CameraBinding::World;
    slow.Follow = &follower.transform();
    other.Frame(1.0 / 30);
    follower.transform().SetPosition({0, 0, 10});
    for (int i = 0; i < 30; ++i) other.Frame(1.0 / 30);
    EXPECT_NEAR(slow.transform().position().z, at60, 1e-3);
}

TEST_F(CameraTest, HeadingBindingKeepsTheCameraBehindATurningTarget) {
    camera->binding = CameraBinding::TargetHeading;
    camera->damping = {0, 0, 0};
    target->transform().SetEulerAngles({0, 90, 0});
    Frames(1);
    // Facing +x, so "behind" is -x; a pitch of the target does not tip the camera.
    ExpectNear(camera->transform().position(), {-10, 5, 0});
    target->transform().SetEulerAngles({30, 90, 0});
    Frames(1);
    ExpectNear(camera->transform().position(), {-10, 5, 0});
}

TEST_F(CameraTest, WithBothTargetsClearedItStaysExactlyWhereItIs) {
    Frames(5);
    target->transform().SetPosition({3, 0, 20});
    Frames(10);  // part of the way there
    Vector3 position = camera->transform().position();
    Quaternion rotation = camera->transform().rotation();

    camera->Follow.Reset();
    camera->LookAt.Reset();
    target->transform().SetPosition({-40, 2, 90});
    Frames(120);
    EXPECT_EQ(camera->transform().position(), position);
    EXPECT_EQ(camera->transform().rotation(), rotation);

    // Following again glides over from where it stayed.
    camera->Follow = &target->transform();
    camera->LookAt = &target->transform();
    Frames(1);
    EXPECT_LT(glm::distance(camera->transform().position(), position), 10.0f);
}

TEST_F(CameraTest, ADestroyedTargetLeavesTheCameraWhereItIs) {
    Frames(3);
    Vector3 position = camera->transform().position();
    world.Destroy(*target);
    Frames(3);
    EXPECT_FALSE(camera->Follow);
    EXPECT_EQ(camera->transform().position(), position);
}

TEST_F(CameraTest, LookAtAloneTurnsWithoutMoving) {
    camera->Follow.Reset();
    camera->transform().SetPosition({0, 2, 0});
    target->transform().SetPosition({10, 2, 0});
    Frames(1);
    ExpectNear(camera->transform().position(), {0, 2, 0});
    ExpectNear(Forward(), {1, 0, 0});
}

// Moves its object in LateUpdate, as a late-placed model would.
class LateMover : public Behaviour<LateMover> {
  public:
    void LateUpdate() override { transform().Translate({0, 0, 1}); }
};

TEST_F(CameraTest, RunsAfterOtherLateUpdatesOfTheFrame) {
    camera->damping = {0, 0, 0};
    target->AddComponent<LateMover>();  // made after the camera, yet moved before it looks
    Frames(3);
    ExpectNear(camera->transform().position(), target->transform().position() + Vector3(0, 5, -10));
}

TEST_F(CameraTest, LiveCameraIsTheActiveOneWithTheHighestPriority) {
    auto& other = world.CreateGameObject("vcam2").AddComponent<VirtualCamera>();
    other.priority = 20;
    EXPECT_EQ(VirtualCamera::Live(), &other);
    other.gameObject().SetActive(false);
    EXPECT_EQ(VirtualCamera::Live(), camera);
}

}  // namespace
}  // namespace engine
