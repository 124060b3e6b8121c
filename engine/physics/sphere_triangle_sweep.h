#pragma once
// A sphere moving along a segment against one triangle, solved in closed form. The ground
// probe sweeps a small sphere down the track every other frame; Bullet's general sweep
// (GJK, iterated) costs over ten times as much per triangle.
#include <LinearMath/btVector3.h>

#include <optional>

namespace engine::physics_detail {

struct SphereTouch {
    btScalar fraction = 0;  // of the move, in (0, 1]
    btVector3 point;        // where the sphere touches the triangle
    btVector3 normal;       // from the triangle towards the sphere's centre, unit length
};

// The first touch of a sphere of `radius` whose centre moves from `from` by `move`, with the
// triangle `v` (either side), when it comes before `before`. A triangle the sphere already
// touches at the start is not reported, as Bullet's sweeps leave such shapes out.
std::optional<SphereTouch> SweepSphereTriangle(const btVector3& from, const btVector3& move,
                                               btScalar radius, const btVector3 v[3],
                                               btScalar before = 1);

// The point of the triangle nearest to `p`.
btVector3 ClosestPointOnTriangle(const btVector3& p, const btVector3 v[3]);

}  // namespace engine::physics_detail
