// The closed-form sphere sweep against triangles, checked against Bullet's own iterative sweep
// and on the cases where they could part: faces from either side, edges, corners, a sphere
// that starts on the triangle, and a rotated, scaled mesh in a world.
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btContinuousConvexCollision.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <gtest/gtest.h>

#include <random>

#include "engine/physics/sphere_triangle_sweep.h"
#include "tests/engine/physics_fixture.h"

namespace engine::test {
namespace {

using physics_detail::SweepSphereTriangle;

// Bullet's answer for the same sweep: the fraction of the first touch, if any.
std::optional<btScalar> BulletSweep(const btVector3& from, const btVector3& move, btScalar radius,
                                    const btVector3 v[3]) {
    btSphereShape sphere(radius);
    btTriangleShape triangle(v[0], v[1], v[2]);
    triangle.setMargin(0);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btContinuousConvexCollision caster(&sphere, &triangle, &simplex, &penetration);
    btConvexCast::CastResult result;
    btTransform start(btQuaternion::getIdentity(), from),
        end(btQuaternion::getIdentity(), from + move);
    btTransform still = btTransform::getIdentity();
    if (!caster.calcTimeOfImpact(start, end, still, still, result)) return std::nullopt;
    if (result.m_fraction <= 0) return std::nullopt;  // touching at the start: left out
    return result.m_fraction;
}

TEST(SphereTriangleSweep, AgreesWithBulletOnRandomSweeps) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-2, 2);
    auto point = [&] {
        return btVector3(coordinate(random), coordinate(random), coordinate(random));
    };
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
        btVector3 v[3] = {point(), point(), point()};
        btVector3 from = point() * 2;
        // Half the sweeps head for the triangle, so both outcomes are common.
        btVector3 centre = (v[0] + v[1] + v[2]) / 3;
        btVector3 move = i % 2 ? (centre - from) * 1.5f + point() * 0.5f : point() * 3;
        btScalar radius = 0.05f + 0.5f * (coordinate(random) + 2) / 4;
        // A sphere that starts within a hair of the triangle is on it for one size, off it for
        // another: no comparison says anything there.
        btScalar start = (from - physics_detail::ClosestPointOnTriangle(from, v)).length();
        if (std::abs(start - radius) < 0.02f * radius) continue;
        auto ours = SweepSphereTriangle(from, move, radius, v);
        // Grazing sweeps may go either way; a slightly larger or smaller sphere may not.
        if (ours) {
            ++hits;
            auto wider = BulletSweep(from, move, radius * 1.01f, v);
            ASSERT_TRUE(wider) << "case " << i;
            // Bullet advances conservatively and may stop a little short.
            auto same = BulletSweep(from, move, radius, v);
            if (same) {
                EXPECT_NEAR(ours->fraction * move.length(), *same * move.length(), 0.02f)
                    << "case " << i;
            }
            // Ours is the exact first touch: on the surface then, clear of it before.
            auto gap = [&](btScalar t) {
                btVector3 centre = from + move * t;
                return (centre - physics_detail::ClosestPointOnTriangle(centre, v)).length();
            };
            EXPECT_NEAR(gap(ours->fraction), radius, 1e-4f) << "case " << i;
            for (int k = 0; k < 16; ++k)
                ASSERT_GT(gap(ours->fraction * k / 16), radius) << "case " << i;
        } else {
            EXPECT_FALSE(BulletSweep(from, move, radius * 0.99f, v)) << "case " << i;
        }
    }
    EXPECT_GT(hits, 600);  // the sample reaches both outcomes
}

struct SweepCase {
    const char* what;
    btVector3 from, move;
    bool hits;
    float fraction;
    btVector3 normal;
};

class SphereTriangleCases : public ::testing::TestWithParam<SweepCase> {};

// A triangle on the plane y = 0 with corners (0,0,0), (4,0,0) and (0,0,4); radius 0.5.
TEST_P(SphereTriangleCases, FirstTouch) {
    const SweepCase& c = GetParam();
    btVector3 v[3] = {{0, 0, 0}, {4, 0, 0}, {0, 0, 4}};
    auto touch = SweepSphereTriangle(c.from, c.move, 0.5f, v);
    ASSERT_EQ(touch.has_value(), c.hits) << c.what;
    if (!c.hits) return;
    EXPECT_NEAR(touch->fraction, c.fraction, 1e-5f) << c.what;
    EXPECT_NEAR((touch->normal - c.normal).length(), 0, 1e-4f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SphereTriangleCases,
    ::testing::Values(SweepCase{"face from above", {1, 2, 1}, {0, -3, 0}, true, 0.5f, {0, 1, 0}},
                      SweepCase{"face from below", {1, -2, 1}, {0, 3, 0}, true, 0.5f, {0, -1, 0}},
                      SweepCase{"short of the face", {1, 2, 1}, {0, -1, 0}, false, 0, {}},
                      SweepCase{"moving away", {1, 2, 1}, {0, 3, 0}, false, 0, {}},
                      SweepCase{"starting on the face", {1, 0.2f, 1}, {0, -3, 0}, false, 0, {}},
                      SweepCase{
                          "edge from the side", {2, 0, -2}, {0, 0, 3}, true, 0.5f, {0, 0, -1}},
                      SweepCase{"corner head on", {-2, 0, 0}, {3, 0, 0}, true, 0.5f, {-1, 0, 0}},
                      SweepCase{"passing beside", {-1, 0, -1}, {0, 0, 6}, false, 0, {}}));

TEST_F(PhysicsTest, SphereCastMeetsATurnedScaledMeshWhereItIs) {
    // A square of 6 × 10 raised to y = 1, scaled ×2 upwards and turned a quarter about y.
    GameObject& track = Make("track", {0, 0, 0});
    track.transform().SetLocalScale({1, 2, 1});
    track.transform().SetRotation(EulerToQuaternion({0, 90, 0}));
    track.AddComponent<MeshCollider>(
        std::vector<Vector3>{{-3, 1, 0}, {3, 1, 0}, {3, 1, 10}, {-3, 1, 10}},
        std::vector<int>{0, 2, 1, 0, 3, 2});
    RaycastHit hit;
    // Turned, the square covers x in 0..10 and z in -3..3.
    ASSERT_TRUE(Physics::SphereCast({5, 5, 2.5f}, 0.1f, {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.collider->gameObject().name(), "track");
    EXPECT_NEAR(hit.distance, 2.9f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 2, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
    // Past its edge by less than the radius, the sphere still grazes the rim.
    ASSERT_TRUE(Physics::SphereCast({5, 5, 3.05f}, 0.1f, {0, -1, 0}, hit, 10));
    EXPECT_FALSE(Physics::SphereCast({5, 5, 3.2f}, 0.1f, {0, -1, 0}, hit, 10));
    EXPECT_FALSE(Physics::SphereCast({-1, 5, 0}, 0.1f, {0, -1, 0}, hit, 10));
}

}  // namespace
}  // namespace engine::test
