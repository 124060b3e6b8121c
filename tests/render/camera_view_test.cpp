/*
 * Checks how a view is chosen for a world and how it maps points to the screen. The fixture tests
 * place virtual cameras or a tagged player and let CameraView::Choose pick: an enabled camera by
 * priority, then the player, then the origin. The projection tests build views directly and pin
 * down the conventions that other drawing relies on: pixels with y growing upwards, a left-handed
 * scene, a vertical field of view and clockwise front faces. The last test covers the orthographic
 * view from above.
 */
#include "render/camera_view.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/graphics/virtual_camera.h"

namespace render::test {
namespace {

constexpr float kWidth = 540, kHeight = 960;

class CameraViewTest : public ::testing::Test {
  protected:
    // The position is set before LookAt, because the direction to the target depends on where the
    // camera stands.
    engine::VirtualCamera& MakeCamera(engine::Vector3 at, engine::Vector3 lookAt, int priority) {
        engine::GameObject& object = world.CreateGameObject("Camera");
        object.transform().SetPosition(at);
        object.transform().LookAt(lookAt);
        auto& camera = object.AddComponent<engine::VirtualCamera>();
        camera.priority = priority;
        return camera;
    }

    // Members are destroyed in reverse order, so the log capture outlives the world and still
    // listens while the world is torn down.
    engine::LogCapture log;
    engine::World world;
};

TEST_F(CameraViewTest, SeesFromTheLiveCameraWithTheHighestPriority) {
    MakeCamera({0, 10, 0}, {0, 0, 0}, 5);
    auto& high = MakeCamera({3, 2, -8}, {0, 0, 0}, 20);
    high.fieldOfView = 40;
    CameraView view = CameraView::Choose(world);
    EXPECT_EQ(view.position, engine::Vector3(3, 2, -8));
    // For unit vectors the dot product is 1 only when they point the same way.
    EXPECT_NEAR(glm::dot(view.forward(), high.transform().forward()), 1, 1e-5f);
    EXPECT_FLOAT_EQ(view.fieldOfView, 40);
}

TEST_F(CameraViewTest, ADisabledCameraIsPassedOver) {
    MakeCamera({0, 10, 0}, {0, 0, 0}, 5);
    // Disabling the camera of priority 20 must leave the one of priority 5, so the enabled state
    // is weighed before priority.
    MakeCamera({3, 2, -8}, {0, 0, 0}, 20).SetEnabled(false);
    EXPECT_EQ(CameraView::Choose(world).position, engine::Vector3(0, 10, 0));
}

TEST_F(CameraViewTest, WithoutACameraItStandsBehindAndAboveThePlayer) {
    // An untagged object far to the side, created first: following it instead of the tagged player
    // would fail the position check.
    world.CreateGameObject("Someone").transform().SetPosition({50, 0, 0});
    engine::GameObject& player = world.CreateGameObject("Dancer");
    player.SetTag("Player");
    player.transform().SetPosition({1, 0, 20});
    CameraView view = CameraView::Choose(world);
    EXPECT_EQ(view.position, engine::Vector3(1, 0, 20) + CameraView::kPlayerOffset);
    EXPECT_LT(view.position.z, 20);
    EXPECT_GT(view.position.y, 0);
    auto onScreen = view.WorldToScreen(player.transform().position(), kWidth, kHeight);
    ASSERT_TRUE(onScreen);
    EXPECT_NEAR(onScreen->x, kWidth / 2, 1);
    EXPECT_GT(onScreen->y, 0);
    EXPECT_LT(onScreen->y, kHeight);
}

TEST_F(CameraViewTest, WithNothingToFollowItLooksAtTheOrigin) {
    CameraView view = CameraView::Choose(world);
    auto origin = view.WorldToScreen({0, 0, 0}, kWidth, kHeight);
    // The result is empty for a point that cannot be shown, so it is asserted before being read.
    ASSERT_TRUE(origin);
    EXPECT_NEAR(origin->x, kWidth / 2, 1e-3f);
    EXPECT_NEAR(origin->y, kHeight / 2, 1e-3f);
}

// The scene is left-handed: seen from behind (looking along +z), +x must show on the right
// and +y up, never mirrored.
TEST(CameraProjectionTest, KeepsRightOnTheRightAndUpUp) {
    CameraView view = CameraView::LookingAt({0, 0, -10}, {0, 0, 0});
    auto centre = view.WorldToScreen({0, 0, 0}, kWidth, kHeight);
    auto right = view.WorldToScreen({1, 0, 0}, kWidth, kHeight);
    auto up = view.WorldToScreen({0, 1, 0}, kWidth, kHeight);
    auto far = view.WorldToScreen({0, 0, 10}, kWidth, kHeight);
    ASSERT_TRUE(centre && right && up && far);
    EXPECT_NEAR(centre->x, kWidth / 2, 1e-3f);
    EXPECT_GT(right->x, centre->x + 1);
    EXPECT_NEAR(right->y, centre->y, 1e-3f);
    EXPECT_GT(up->y, centre->y + 1);
    // The z of a screen point grows with distance from the camera, so it can be used to order
    // points by depth.
    EXPECT_GT(far->z, centre->z);
    // The camera stands at z = -10 looking along +z, so this point is 10 units behind it and has
    // no place on the screen.
    EXPECT_FALSE(view.WorldToScreen({0, 0, -20}, kWidth, kHeight));
}

TEST(CameraProjectionTest, TheFieldOfViewIsVertical) {
    CameraView view = CameraView::LookingAt({0, 0, -10}, {0, 0, 0});
    // Half the angle is 45 degrees, whose tangent is 1, hence the span of 10. Were the angle
    // horizontal, the vertical half-span would be 10 * 960 / 540, about 17.8, and the point would
    // land near y = 750 instead of 960.
    view.fieldOfView = 90;
    // At distance 10 a 90 degree view spans 10 up and 10 down.
    auto top = view.WorldToScreen({0, 10, 0}, kWidth, kHeight);
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->y, kHeight, 0.01f);
}

// Front faces (cross(b - a, c - a) facing the viewer) come out clockwise on screen, which is
// how the renderer tells them from back faces.
TEST(CameraProjectionTest, FrontFacesOfEngineMeshesTurnClockwiseOnScreen) {
    auto box = engine::PrimitiveMesh::Box();
    // The eye is off the box on all three axes, so some faces turn towards it and others away.
    CameraView view = CameraView::LookingAt({2, 3, -6}, {0, 0, 0});
    const auto& v = box->vertices();
    const auto& t = box->triangles();
    int front = 0, back = 0;
    for (std::size_t i = 0; i < t.size(); i += 3) {
        glm::vec3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        glm::vec3 normal = glm::cross(b - a, c - a);
        // The vector runs from the triangle to the eye rather than along the view direction, since
        // under perspective that is what decides whether a face is seen.
        bool facing = glm::dot(normal, view.position - a) > 0;
        auto pa = view.WorldToScreen(a, kWidth, kHeight),
             pb = view.WorldToScreen(b, kWidth, kHeight),
             pc = view.WorldToScreen(c, kWidth, kHeight);
        ASSERT_TRUE(pa && pb && pc);
        // Twice the signed area. With y up, a negative value means clockwise: (0,0), (0,1), (1,0)
        // gives 0 * 0 - 1 * 1 = -1.
        float signedArea = (pb->x - pa->x) * (pc->y - pa->y) - (pc->x - pa->x) * (pb->y - pa->y);
        if (facing) {
            ++front;
            EXPECT_LT(signedArea, 0) << "triangle " << i / 3;
        } else {
            ++back;
            EXPECT_GT(signedArea, 0) << "triangle " << i / 3;
        }
    }
    // Without these two counts the loop could pass having met just one kind of face.
    EXPECT_GT(front, 0);
    EXPECT_GT(back, 0);
}

TEST(CameraViewFromAboveTest, FitsTheWholeBoxWithTheStartAtTheBottom) {
    // A long, thin track: the height of the box decides the scale.
    engine::Vector3 min{-5, -1, 0}, max{5, 2, 300};
    float width = 100, height = 1000;
    CameraView view = CameraView::FromAbove(min, max, width / height);
    auto start = view.WorldToScreen({0, 0, 0}, width, height);
    auto finish = view.WorldToScreen({0, 0, 300}, width, height);
    auto left = view.WorldToScreen({-5, 0, 150}, width, height);
    auto right = view.WorldToScreen({5, 2, 150}, width, height);
    ASSERT_TRUE(start && finish && left && right);
    EXPECT_NEAR(start->y, 0, 0.5f);
    EXPECT_NEAR(finish->y, height, 0.5f);
    // The 300 units of length fill 1000 pixels, about 3.33 per unit. The left edge is 5 units from
    // the middle, so it lands 16.67 pixels left of 50, at about 33.33.
    EXPECT_NEAR(left->x, 50 - 10 / 300.0f * 1000 / 2, 0.5f) << "one scale across and along";
    EXPECT_GT(right->x, left->x) << "+x stays to the right";
    // Straight down and orthographic: height does not move a point on the picture.
    auto raised = view.WorldToScreen({5, -1, 150}, width, height);
    EXPECT_NEAR(raised->x, right->x, 1e-3f);
    EXPECT_NEAR(raised->y, right->y, 1e-3f);
}

}  // namespace
}  // namespace render::test
