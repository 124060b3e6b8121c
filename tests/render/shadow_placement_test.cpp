/*
 * Checks where PlaceShadows puts blob shadows: on the highest floor below each caster, weaker and
 * wider the further the drop, and nowhere when no fitting ground is in reach. Scenes are filled in
 * by hand from Floor and Caster, so no world is needed.
 */
#include "render/shadow_placement.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>

#include "engine/graphics/primitive_mesh.h"

namespace render::test {
namespace {

// A 4 x 4 floor at height `y` on `layer`.
MeshDraw Floor(float y, int layer) {
    MeshDraw draw;
    draw.mesh = engine::PrimitiveMesh::Box({4, 0.2f, 4});
    // The box is 0.2 thick about its centre, so lowering it by 0.1 puts its top face exactly at y.
    draw.model = glm::translate(glm::mat4(1), {0, y - 0.1f, 0});
    draw.layer = layer;
    return draw;
}

// The mask has one bit for each layer, and the default ~0 accepts them all.
ShadowCasterDraw Caster(glm::vec3 at, int mask = ~0) {
    ShadowCasterDraw caster;
    caster.position = at;
    caster.layerMask = mask;
    return caster;
}

TEST(ShadowPlacement, LiesOnTheHighestGroundBelowAndFadesWithTheDrop) {
    SceneDrawList scene;
    scene.meshes = {Floor(0, 8), Floor(2, 8)};
    // Both casters end up on the floor at 2: the first stands on it with no drop and keeps its
    // full opacity, while the second is 4 above it.
    scene.shadowCasters = {Caster({0, 2, 0}), Caster({0, 6, 0})};
    auto shadows = PlaceShadows(scene);
    ASSERT_EQ(shadows.size(), 2u);
    EXPECT_NEAR(shadows[0].point.y, 2, 1e-4);
    EXPECT_NEAR(shadows[0].normal.y, 1, 1e-4);
    EXPECT_NEAR(shadows[0].opacity, scene.shadowCasters[0].opacity, 1e-4);
    EXPECT_NEAR(shadows[1].point.y, 2, 1e-4) << "the upper floor hides the lower one";
    EXPECT_LT(shadows[1].opacity, shadows[0].opacity);
    EXPECT_GT(shadows[1].radius, shadows[0].radius);
}

TEST(ShadowPlacement, NoneOverAGapTooFarDownOrOnLayersThatAreNotGround) {
    SceneDrawList scene;
    scene.meshes = {Floor(0, 8)};
    // The floor reaches only 2 from its middle, so x = 10 is well past its edge.
    scene.shadowCasters = {Caster({10, 1, 0}),          // beside the floor: over nothing
                           Caster({0, 20, 0}),          // beyond the drop
                           Caster({0, 1, 0}, 1 << 9)};  // the floor is not on layer 9
    EXPECT_TRUE(PlaceShadows(scene).empty());
}

}  // namespace
}  // namespace render::test
