/*
 * Checks how SpriteMesh turns quads into triangles, and how it groups consecutive quads with the
 * same texture into batches given by first vertex and count.
 */
#include "render/sprite_mesh.h"

#include <gtest/gtest.h>

namespace render::test {
namespace {

TEST(SpriteMeshTest, RunsOfOneTextureShareABatch) {
    auto picture = std::make_shared<engine::Texture>(2, 2);
    SpriteMesh mesh;
    std::array<glm::vec3, 4> quad{glm::vec3(0, 0, 0), {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    mesh.UseTexture(nullptr);
    mesh.AddQuad(quad, {0, 0, 1, 1}, glm::vec4(1));
    mesh.UseTexture(nullptr);
    mesh.AddQuad(quad, {0, 0, 1, 1}, glm::vec4(1));
    // A texture that is set but never drawn with must leave no empty batch and must not split the
    // run around it. The three untextured quads therefore stay together: 3 * 6 = 18 vertices.
    mesh.UseTexture(picture);  // nothing drawn with it
    mesh.UseTexture(nullptr);
    mesh.AddQuad(quad, {0, 0, 1, 1}, glm::vec4(1));
    mesh.UseTexture(picture);
    mesh.AddQuad(quad, {0, 0, 1, 1}, glm::vec4(1));
    auto batches = mesh.batches();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].texture, nullptr);
    EXPECT_EQ(batches[0].first, 0u);
    EXPECT_EQ(batches[0].count, 18u);
    EXPECT_EQ(batches[1].texture, picture);
    EXPECT_EQ(batches[1].first, 18u);
    EXPECT_EQ(batches[1].count, 6u);
}

TEST(SpriteMeshTest, AQuadIsTwoTrianglesWithMatchingUvCorners) {
    SpriteMesh mesh;
    mesh.AddQuad({glm::vec3(0, 0, 0), {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {0.25f, 0.5f, 0.25f, 0.5f},
                 glm::vec4(1, 0, 0, 1));
    ASSERT_EQ(mesh.vertices().size(), 6u);
    for (const SpriteVertex& v : mesh.vertices()) {
        // The quad is 2 wide and its uv rectangle is x, y, width, height. At x = 2 this gives u =
        // 0.25 + 0.25 = 0.5, and at y = 2 it gives v = 0.5 + 0.5 = 1.
        EXPECT_FLOAT_EQ(v.uv.x, 0.25f + v.position.x / 2 * 0.25f);
        EXPECT_FLOAT_EQ(v.uv.y, 0.5f + v.position.y / 2 * 0.5f);
    }
}

}  // namespace
}  // namespace render::test
