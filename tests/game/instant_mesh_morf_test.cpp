// Mesh morphs: a fresh mesh blended between two shapes by a clamped weight; shapes that do
// not match leave the object as it was.
#include "game/run/instant_mesh_morf.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/graphics/mesh_filter.h"
#include "track_fixture.h"

namespace track_test {
namespace {

using engine::Vector3;

// Builds a mesh whose one triangle uses the first three vertices, however many are given, so at
// least three are needed. The normals may be empty.
std::shared_ptr<engine::Mesh> Shape(std::vector<Vector3> vertices, std::vector<Vector3> normals) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetTriangles({0, 1, 2});
    return mesh;
}

class InstantMeshMorfTest : public TrackTest {
  protected:
    // The object starts with a mesh at (9, 9, 9), which is neither shape, so it shows whether
    // MorfNow replaced the mesh or kept it.
    InstantMeshMorfTest() {
        engine::GameObject& object = Make("Morph");
        filter =
            &object.AddComponent<engine::MeshFilter>(Shape({{9, 9, 9}, {9, 9, 9}, {9, 9, 9}}, {}));
        morph = &object.AddComponent<InstantMeshMorf>();
        morph->mesh0 = Shape({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
        morph->mesh1 = Shape({{0, 0, 2}, {3, 0, 0}, {0, 1, 4}}, {{1, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    }
    engine::MeshFilter* filter = nullptr;
    InstantMeshMorf* morph = nullptr;
};

TEST_F(InstantMeshMorfTest, BlendsVerticesAndNormalsByTheClampedProgress) {
    struct Case {
        float progress, weight;
    };
    // Progress is held within 0 to 1: -2 gives the first shape and 7 the second.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{0.25f, 0.25f}, Case{-2, 0}, Case{7, 1}}) {
        SCOPED_TRACE(c.progress);
        // Holding the old mesh keeps its memory in use, so a different pointer afterwards proves
        // that a new mesh was made.
        auto before = filter->sharedMesh();
        morph->progress = c.progress;
        morph->MorfNow();
        auto made = filter->sharedMesh();
        ASSERT_TRUE(made);
        EXPECT_NE(made, before) << "a fresh mesh each time";
        EXPECT_NE(made, morph->mesh0);
        for (int i = 0; i < 3; ++i) {
            Vector3 v =
                glm::mix(morph->mesh0->vertices()[i], morph->mesh1->vertices()[i], c.weight);
            // Normals are blended without being made unit length again: at 0.25 the first is
            // (0.25, 0, 0.75), about 0.79 long.
            Vector3 n = glm::mix(morph->mesh0->normals()[i], morph->mesh1->normals()[i], c.weight);
            EXPECT_NEAR(glm::length(made->vertices()[i] - v), 0, 1e-5f);
            EXPECT_NEAR(glm::length(made->normals()[i] - n), 0, 1e-5f);
        }
        EXPECT_EQ(made->triangles(), morph->mesh0->triangles());
    }
    EXPECT_EQ(morph->mesh0->vertices()[1], Vector3(1, 0, 0)) << "the shapes are untouched";
}

TEST_F(InstantMeshMorfTest, MismatchedShapesAreLoggedAndTheMeshKept) {
    // Four vertices against three cannot be paired, so MorfNow must log an error and leave both
    // the mesh and its vertices alone.
    morph->mesh1 = Shape({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {});
    auto before = filter->sharedMesh();
    morph->MorfNow();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "mesh vertex count dont match"));
    EXPECT_EQ(filter->sharedMesh(), before);
    EXPECT_EQ(before->vertices()[0], Vector3(9, 9, 9));
}

}  // namespace
}  // namespace track_test
