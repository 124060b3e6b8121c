/*
 * Finds the first touch of a moving sphere with a triangle by trying the face first, then the
 * edges and corners. The face test uses ClosestPointOnTriangle to see whether the contact lies
 * inside the triangle, and a hit there ends the search. Edges and corners both reduce to
 * EnterTime, the edges after their lengthwise part is removed. Each accepted touch lowers the time
 * limit, so a later candidate replaces it only by coming earlier.
 */
#include "engine/physics/sphere_triangle_sweep.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {
namespace {

// Smallest root in [0, limit) of |m + t d|^2 = r^2 for a centre starting outside (|m| > r).
std::optional<btScalar> EnterTime(const btVector3& m, const btVector3& d, btScalar r,
                                  btScalar limit) {
    // With m = (5, 0, 0), d = (-10, 0, 0) and r = 1: a = 100, b = -50, c = 24, disc = 100, so t =
    // (50 - 10) / 100 = 0.4.
    btScalar a = d.dot(d);
    if (a < SIMD_EPSILON) return std::nullopt;
    btScalar b = m.dot(d);
    btScalar c = m.dot(m) - r * r;
    if (b >= 0) return std::nullopt;  // moving away
    btScalar disc = b * b - a * c;
    if (disc < 0) return std::nullopt;
    btScalar t = (-b - std::sqrt(disc)) / a;
    if (t < 0 || t >= limit) return std::nullopt;
    return t;
}

}  // namespace

btVector3 ClosestPointOnTriangle(const btVector3& p, const btVector3 v[3]) {
    // Voronoi regions of the vertices, the edges and the face, in turn.
    const btVector3 &a = v[0], &b = v[1], &c = v[2];
    // The dot products d1 to d6 place p along ab and ac as seen from each corner; their signs
    // choose the region.
    btVector3 ab = b - a, ac = c - a, ap = p - a;
    btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    btVector3 bp = p - b;
    btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    btScalar vc = d1 * d4 - d3 * d2;
    // The divisor d1 - d3 equals the squared length of ab: for ab of length 4 and p one unit along
    // it, 4 / (4 + 12) = 0.25.
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    btVector3 cp = p - c;
    btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    btScalar sum = va + vb + vc;
    if (std::fabs(sum) < SIMD_EPSILON) return a;  // a degenerate triangle
    btScalar denom = 1 / sum;
    return a + ab * (vb * denom) + ac * (vc * denom);
}

std::optional<SphereTouch> SweepSphereTriangle(const btVector3& from, const btVector3& move,
                                               btScalar radius, const btVector3 v[3],
                                               btScalar before) {
    if ((from - ClosestPointOnTriangle(from, v)).length2() <= radius * radius) return std::nullopt;
    btScalar best = std::min<btScalar>(before, 1);
    std::optional<SphereTouch> touch;
    auto take = [&](btScalar t, const btVector3& point) {
        btVector3 centre = from + move * t;
        btVector3 normal = centre - point;
        btScalar length = normal.length();
        touch = SphereTouch{t, point, length > SIMD_EPSILON ? normal / length : btVector3(0, 1, 0)};
        best = t;
    };

    // The face: where the sphere meets the triangle's plane, if that point lies inside, is
    // the first touch of all.
    btVector3 n = (v[1] - v[0]).cross(v[2] - v[0]);
    btScalar area2 = n.length();
    if (area2 > SIMD_EPSILON) {
        n /= area2;
        btScalar start = (from - v[0]).dot(n);
        btScalar speed = move.dot(n);
        btScalar side = start >= 0 ? 1 : -1;
        if (speed * side < 0) {
            // The centre stops one radius from the plane on its own side: start 5, radius 1 and
            // speed -10 give t = (1 - 5) / -10 = 0.4.
            btScalar t = (side * radius - start) / speed;
            if (t >= 0 && t < best) {
                btVector3 point = from + move * t - n * (side * radius);
                // A point inside the triangle is its own nearest point; the tolerance grows with
                // the coordinates to absorb float rounding.
                if ((ClosestPointOnTriangle(point, v) - point).length2() <=
                    1e-10f * (1 + point.length2())) {
                    take(t, point);
                    return touch;
                }
            }
        }
    }
    // Otherwise an edge or a corner.
    for (int i = 0; i < 3; ++i) {
        const btVector3& p = v[i];
        const btVector3& q = v[(i + 1) % 3];
        btVector3 e = q - p;
        btScalar ee = e.dot(e);
        if (ee > SIMD_EPSILON) {
            btVector3 m = from - p;
            // Without the parts along the edge, the edge's infinite cylinder becomes a circle,
            // which EnterTime can solve.
            btVector3 mPerp = m - e * (m.dot(e) / ee);
            btVector3 dPerp = move - e * (move.dot(e) / ee);
            if (auto t = EnterTime(mPerp, dPerp, radius, best)) {
                // The cylinder has no ends, so a hit beyond the segment is dropped and left to the
                // corner tests.
                btScalar s = (from + move * *t - p).dot(e) / ee;
                if (s >= 0 && s <= 1) take(*t, p + e * s);
            }
        }
        if (auto t = EnterTime(from - p, move, radius, best)) take(*t, p);
    }
    return touch;
}

}  // namespace engine::physics_detail
