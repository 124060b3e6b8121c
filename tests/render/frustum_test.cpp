/*
 * Checks the culling test that decides whether a bounding sphere may be in view, and the step that
 * turns a mesh's box and model matrix into such a sphere.
 */
#include "render/frustum.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>

#include "render/camera_view.h"

namespace render::test {
namespace {

TEST(Frustum, KeepsWhatTheCameraFacesAndDropsWhatIsBehindOrBeside) {
    CameraView camera = CameraView::LookingAt({0, 0, 0}, {0, 0, 10});
    // The view matrix applies first and the projection second, so the frustum takes spheres in
    // world space.
    Frustum frustum(camera.Projection(9.0f / 16.0f) * camera.View());
    struct Case {
        glm::vec3 center;
        float radius;
        bool seen;
    } cases[] = {
        {{0, 0, 10}, 1, true},     // straight ahead
        {{0, 0, -10}, 1, false},   // behind
        {{40, 0, 10}, 1, false},   // far off to the right
        {{-40, 0, 10}, 1, false},  // far off to the left
        {{0, 30, 10}, 1, false},   // above
        {{7, 0, 10}, 5, true},     // outside, but reaching in
        {{0, 0, 2000}, 1, false},  // past the far plane
    };
    for (const Case& c : cases)
        EXPECT_EQ(frustum.MaySee({c.center, c.radius}), c.seen)
            << c.center.x << ", " << c.center.y << ", " << c.center.z;
}

TEST(Frustum, PlacedSpheresFollowTheModelAndItsLargestStretch) {
    engine::Bounds box = engine::Bounds::FromMinMax({-1, -1, -1}, {1, 1, 1});
    // The scale applies before the translation, so the centre moves to x = 5 unstretched.
    glm::mat4 model = glm::scale(glm::translate(glm::mat4(1), {5, 0, 0}), {1, 3, 1});
    Sphere sphere = PlacedSphere(box, model);
    EXPECT_EQ(sphere.center, glm::vec3(5, 0, 0));
    // The box's half diagonal, sqrt(3), times the largest scale, 3, gives about 5.2. The farthest
    // corner is really sqrt(11), about 3.3, away, so the sphere is roomy but never too small.
    EXPECT_NEAR(sphere.radius, std::sqrt(3.0f) * 3, 1e-4);
}

}  // namespace
}  // namespace render::test
