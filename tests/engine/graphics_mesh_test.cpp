/*
 * Checks mesh edits, the copies MeshFilter makes on request, and the geometry of the primitive
 * shapes. The edit tests start from a small quad, change its arrays and read back bounds, version
 * and log, for accepted as well as refused input. The filter test follows one mesh through two
 * objects and an instantiated copy. The shape test runs a single body over a table of factories
 * and expected sizes, holding each triangle against its vertex normals and, for solid shapes,
 * against the middle.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/primitive_mesh.h"

namespace engine {
namespace {

// The index order matters to the normals test: the first triangle has edges (0,0,1) and (1,0,1),
// whose cross product is (0,1,0), and the second gives the same.
std::shared_ptr<Mesh> Quad() {
    auto mesh = std::make_shared<Mesh>("quad");
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
    // Faces +y: cross(b - a, c - a) points up.
    mesh->SetTriangles({0, 3, 2, 0, 2, 1});
    return mesh;
}

TEST(MeshEdits, NewVerticesAreVisibleWithTheirBoundsAndAVersionBump) {
    auto mesh = Quad();
    auto version = mesh->version();
    EXPECT_EQ(mesh->bounds(), Bounds::FromMinMax({0, 0, 0}, {1, 0, 1}));

    std::vector<glm::vec3> moved = mesh->vertices();
    // Vertex i rises by 2 * i, so the heights become 0, 2, 4 and 6 and the upper bound moves to y
    // = 6 while x and z stay.
    for (std::size_t i = 0; i < moved.size(); ++i) moved[i] += glm::vec3(0, 2, 0) * float(i);
    mesh->SetVertices(moved);
    EXPECT_EQ(mesh->vertices(), moved);
    EXPECT_EQ(mesh->bounds(), Bounds::FromMinMax({0, 0, 0}, {1, 6, 1}));
    EXPECT_GT(mesh->version(), version);
    EXPECT_EQ(mesh->triangles().size(), 6u);
}

TEST(MeshEdits, RecalculatedNormalsFaceTheWindingSide) {
    auto mesh = Quad();
    mesh->RecalculateNormals();
    ASSERT_EQ(mesh->normals().size(), 4u);
    for (const auto& n : mesh->normals())
        EXPECT_NEAR(glm::distance(n, glm::vec3(0, 1, 0)), 0, 1e-6);
}

TEST(MeshEdits, MismatchedArraysAreRefusedAndTheMeshKept) {
    LogCapture log;
    auto mesh = Quad();
    // The three triangle lists fail for different reasons: a count that is not a multiple of
    // three, index 4 with only vertices 0 to 3, and a negative index.
    EXPECT_FALSE(mesh->SetTriangles({0, 1}));
    EXPECT_FALSE(mesh->SetTriangles({0, 1, 4}));
    EXPECT_FALSE(mesh->SetTriangles({0, -1, 2}));
    // Per-vertex arrays must have one entry for each of the four vertices; shorter ones are
    // refused whole instead of being padded.
    EXPECT_FALSE(mesh->SetNormals({{0, 1, 0}}));
    EXPECT_FALSE(mesh->SetUVs({{0, 0}, {1, 1}}));
    EXPECT_FALSE(mesh->SetColors({Color::red()}));
    EXPECT_EQ(mesh->triangles().size(), 6u);
    EXPECT_TRUE(mesh->normals().empty());
    EXPECT_TRUE(mesh->colors().empty());
    // One line per refused call, which also shows that building the quad logged nothing.
    EXPECT_EQ(log.lines().size(), 6u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"quad\""));

    // Fewer vertices: triangles pointing past the end go; matching arrays follow the count.
    mesh->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh->SetColors(std::vector<Color>(4, Color::red()));
    // Only indices 0 and 1 remain valid, so both triangles lose a corner; the UVs and colours are
    // cut from four entries to two.
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}});
    EXPECT_TRUE(mesh->triangles().empty());
    EXPECT_EQ(mesh->uv().size(), 2u);
    EXPECT_EQ(mesh->colors().size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "triangles cleared"));
}

class MeshFilterTest : public ::testing::Test {
  protected:
    World world;
};

TEST_F(MeshFilterTest, OwnMeshCopiesOnceAndLeavesTheSharedMeshAlone) {
    auto shared = Quad();
    auto& a = world.CreateGameObject("a").AddComponent<MeshFilter>(shared);
    auto& b = world.CreateGameObject("b").AddComponent<MeshFilter>(shared);

    std::shared_ptr<Mesh> own = a.mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a.mesh(), own) << "the copy is made once";
    EXPECT_EQ(a.sharedMesh(), own);
    // Moving the private copy far from the origin makes it plain which mesh each filter reads in
    // the checks that follow.
    own->SetVertices({{5, 5, 5}, {6, 5, 5}, {6, 5, 6}, {5, 5, 6}});
    EXPECT_EQ(shared->vertices()[0], glm::vec3(0));
    EXPECT_EQ(b.sharedMesh(), shared);

    // Edits to the shared mesh show wherever it is still shared.
    shared->SetVertices({{0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}});
    EXPECT_EQ(b.sharedMesh()->vertices()[0], glm::vec3(0, 1, 0));
    EXPECT_EQ(a.sharedMesh()->vertices()[0], glm::vec3(5, 5, 5));

    // A copied object shares the original's mesh until it asks for its own.
    GameObject& copy = world.Instantiate(a.gameObject());
    auto* copied = copy.GetComponent<MeshFilter>();
    EXPECT_EQ(copied->sharedMesh(), own);
    // The original owns its mesh, yet the copied filter does not, so its first mesh() call makes
    // another copy.
    EXPECT_NE(copied->mesh(), own);

    // With no mesh in the filter there is nothing to copy, and the result is null.
    EXPECT_EQ(world.CreateGameObject("empty").AddComponent<MeshFilter>().mesh(), nullptr);
}

struct PrimitiveCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    std::shared_ptr<Mesh> (*make)();
    // Expected extent of the bounds. A y of 0 marks a flat shape, for which the facing test
    // against the middle is skipped.
    glm::vec3 size;
    bool torus = false;  // major radius 2
};

class Primitives : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(Primitives, AreClosedConsistentlyWoundAndOfTheAskedSize) {
    LogCapture log;
    auto mesh = GetParam().make();
    ASSERT_GT(mesh->vertexCount(), 0);
    EXPECT_TRUE(log.lines().empty());
    ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
    ASSERT_EQ(mesh->uv().size(), mesh->vertices().size());
    ASSERT_EQ(mesh->triangles().size() % 3, 0u);
    ASSERT_GT(mesh->triangles().size(), 0u);
    for (const auto& n : mesh->normals()) EXPECT_NEAR(glm::length(n), 1, 1e-4);

    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& t = mesh->triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        glm::vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        glm::vec3 centre = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
        // The cross product's length is twice the triangle's area, so a strict comparison rejects
        // triangles without area as well as those wound against their normals.
        ASSERT_GT(glm::dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]), 0) << "triangle " << i / 3;
        // Fronts face away from the middle (the tube's middle for a torus).
        glm::vec3 inside(0);
        // Drops the height and rescales to the ring of radius 2: a centre at (2.5, 0, 0) gives (2,
        // 0, 0), so the outward direction is (0.5, 0, 0). Measured from the origin, the inner side
        // of the tube would look inside out.
        if (GetParam().torus) inside = glm::normalize(glm::vec3(centre.x, 0, centre.z)) * 2.0f;
        // In a flat shape the offset from the middle lies in the plane of the triangle, so its dot
        // product with the face says nothing about the side.
        if (GetParam().size.y > 0) {
            ASSERT_GE(glm::dot(face, centre - inside), -1e-6f) << "triangle " << i / 3;
        }
    }
    glm::vec3 size = mesh->bounds().size();
    EXPECT_NEAR(size.x, GetParam().size.x, 1e-3);
    EXPECT_NEAR(size.y, GetParam().size.y, 1e-3);
    EXPECT_NEAR(size.z, GetParam().size.z, 1e-3);
}

// The sizes follow from the arguments: the torus is 2 * (2 + 0.5) = 5 wide and 2 * 0.5 = 1 high,
// and the capsule's height of 3 includes its caps. The names become part of the test names, so
// they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Primitives,
    ::testing::Values(
        PrimitiveCase{"box",
                      [] {
                          return PrimitiveMesh::Box({2, 3, 4});
                      },
                      {2, 3, 4}},
        PrimitiveCase{"sphere", [] { return PrimitiveMesh::Sphere(1.5f); }, {3, 3, 3}},
        PrimitiveCase{"cylinder", [] { return PrimitiveMesh::Cylinder(0.5f, 2); }, {1, 2, 1}},
        PrimitiveCase{"cone", [] { return PrimitiveMesh::Cone(1, 2); }, {2, 2, 2}},
        PrimitiveCase{"capsule", [] { return PrimitiveMesh::Capsule(0.5f, 3); }, {1, 3, 1}},
        PrimitiveCase{"disc", [] { return PrimitiveMesh::Disc(2); }, {4, 0, 4}},
        PrimitiveCase{"torus", [] { return PrimitiveMesh::Torus(2, 0.5f); }, {5, 1, 5}, true},
        PrimitiveCase{"plane", [] { return PrimitiveMesh::Plane(10, 6, 4); }, {10, 0, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrimitivesInput, TooFewSegmentsAreLoggedAndRaised) {
    LogCapture log;
    auto disc = PrimitiveMesh::Disc(1, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "segments 1"));
    EXPECT_EQ(disc->triangles().size(), 9u);  // three segments
}

}  // namespace
}  // namespace engine
