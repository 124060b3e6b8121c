/*
 * Checks that BezierPath answers by distance travelled along the curve rather than by curve
 * parameter. Helpers build a parabola and a near-exact circle, shapes whose length and tangent can
 * be worked out separately, and the tests read points, directions and rotations back at chosen
 * distances. Other tests cover distances past the ends, malformed input, which is logged while a
 * usable path remains, and paths built through anchors. Where messages matter, a LogCapture is
 * created before the path, because the constructor is what logs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/core/log.h"
#include "engine/path/bezier_path.h"

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kPi = 3.14159265f;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// y = x² for x in 0..1, as the cubic form of the quadratic (0,0) (0.5,0) (1,1).
BezierPath Parabola(float spacing = 0.01f) {
    // Raising the degree puts an inner control two thirds of the way from its end to the
    // quadratic's middle control: (0,0) gives (1/3, 0) and (1,1) gives (2/3, 1/3). Up is +z
    // because the curve lies in the xy plane, so up never lines up with the tangent.
    return BezierPath({{0, 0, 0}, {1.0f / 3, 0, 0}, {2.0f / 3, 1.0f / 3, 0}, {1, 1, 0}}, {0, 0, 1},
                      spacing);
}
// Integral of √(1 + 4x²) from 0 to x. At x = 1 it is about 1.479, so the distances asked for below
// must stay under that.
float ParabolaArc(float x) {
    return (2 * x * std::sqrt(1 + 4 * x * x) + std::asinh(2 * x)) / 4;
}

// A circle of radius r in the xz plane, counter-clockwise seen from above, from (r, 0, 0).
BezierPath Circle(float r) {
    // Handle length for a quarter circle, 4/3 × (√2 − 1) of the radius. The curve's midpoint then
    // lies on the circle and the rest strays from it very slightly, so tests on circles need a
    // tolerance.
    const float k = 0.5522847498f * r;
    // Four segments share their end anchors, which makes 1 + 3 × 4 = 13 points; the last repeats
    // the first to close the loop.
    return BezierPath({{r, 0, 0},
                       {r, 0, k},
                       {k, 0, r},
                       {0, 0, r},
                       {-k, 0, r},
                       {-r, 0, k},
                       {-r, 0, 0},
                       {-r, 0, -k},
                       {-k, 0, -r},
                       {0, 0, -r},
                       {k, 0, -r},
                       {r, 0, -k},
                       {r, 0, 0}});
}

TEST(BezierPathLength, StraightPathIsItsEndToEndDistanceWhateverTheControlSpacing) {
    LogCapture log;
    // Controls bunched near the ends make t run unevenly; distance must not.
    BezierPath path({{0, 0, 0}, {0, 0, 0.5f}, {0, 0, 9.5f}, {0, 0, 10}});
    EXPECT_NEAR(path.length(), 10, 1e-4);
    // At t = 0.25 this curve is only at z ≈ 1.70, so a lookup that took t for distance would fail
    // at 2.5.
    for (float d : {0.0f, 1.0f, 2.5f, 5.0f, 7.25f, 9.99f, 10.0f})
        ExpectNear(path.GetPointAtDistance(d), {0, 0, d}, 1e-3f);
    EXPECT_TRUE(log.lines().empty());
}

TEST(BezierPathLength, ParabolaMatchesItsClosedFormArcLength) {
    BezierPath path = Parabola();
    EXPECT_NEAR(path.length(), ParabolaArc(1), 1e-4);
    // Each point lies on the curve, at the arc length asked for.
    for (float d : {0.1f, 0.4f, 0.74f, 1.2f, 1.45f}) {
        Vector3 p = path.GetPointAtDistance(d);
        EXPECT_NEAR(p.y, p.x * p.x, 1e-4);
        // Turning the returned x back into an arc length checks the distance without having to
        // invert the closed form.
        EXPECT_NEAR(ParabolaArc(p.x), d, 1e-3);
    }
}

TEST(BezierPathLength, FourSegmentCircleIsCloseToTwoPiR) {
    BezierPath path = Circle(10);
    EXPECT_EQ(path.segmentCount(), 4);
    EXPECT_NEAR(path.length(), 2 * kPi * 10, 0.02);
    // A quarter of the way round is the top of the circle.
    ExpectNear(path.GetPointAtDistance(path.length() / 4), {0, 0, 10}, 0.01f);
}

TEST(BezierPathLength, VerticesAreEvenlySpacedAlongACurve) {
    BezierPath path = Circle(5);
    const auto& vertices = path.vertices();
    ASSERT_GT(vertices.size(), 100u);
    // The last gap is left out because it may be shorter. The gaps are measured as chords,
    // slightly less than the arc between the vertices, which the tolerance absorbs.
    for (std::size_t i = 1; i + 1 < vertices.size(); ++i)
        EXPECT_NEAR(glm::distance(vertices[i - 1], vertices[i]), path.spacing(), 1e-3)
            << "vertex " << i;
    // The last step is whatever is left of the length.
    EXPECT_LE(glm::distance(vertices[vertices.size() - 2], vertices.back()),
              path.spacing() + 1e-4f);
}

TEST(BezierPathEnds, DistancesPastEitherEndGiveThatEnd) {
    BezierPath path = Parabola();
    Vector3 start = path.GetPointAtDistance(0), end = path.GetPointAtDistance(path.length());
    ExpectNear(start, {0, 0, 0}, 1e-5f);
    ExpectNear(end, {1, 1, 0}, 1e-5f);
    Quaternion startRotation = path.GetRotationAtDistance(0);
    Quaternion endRotation = path.GetRotationAtDistance(path.length());
    struct Case {
        float distance;
        bool atEnd;
    };
    // NaN is expected to give the start. It compares false with every number, so it needs a
    // settled answer of its own beside the two infinities.
    for (Case c :
         {Case{-0.001f, false}, Case{-50, false}, Case{-kInf, false}, Case{std::nanf(""), false},
          Case{path.length() + 0.001f, true}, Case{1000, true}, Case{kInf, true}}) {
        SCOPED_TRACE(c.distance);
        ExpectNear(path.GetPointAtDistance(c.distance), c.atEnd ? end : start, 1e-6f);
        Quaternion r = path.GetRotationAtDistance(c.distance);
        Quaternion expected = c.atEnd ? endRotation : startRotation;
        // q and -q are the same rotation, so only the size of the dot product counts.
        EXPECT_NEAR(std::abs(glm::dot(r, expected)), 1, 1e-6);
    }
}

TEST(BezierPathRotation, StraightPathsTurnForwardToTheirDirection) {
    struct Case {
        Vector3 direction;
        Vector3 expectedEuler;  // degrees
    };
    // Angles are compared as plain numbers, so they must come back within 0 to 360: climbing at 45
    // degrees is a turn of -45 about x, reported as 315.
    for (Case c :
         {Case{{0, 0, 1}, {0, 0, 0}}, Case{{1, 0, 0}, {0, 90, 0}}, Case{{0, 0, -1}, {0, 180, 0}},
          Case{{-1, 0, 0}, {0, 270, 0}}, Case{{0, 1, 1}, {315, 0, 0}}}) {
        SCOPED_TRACE(testing::PrintToString(c.direction.x) + "," +
                     testing::PrintToString(c.direction.y) + "," +
                     testing::PrintToString(c.direction.z));
        Vector3 end = c.direction * 12.0f;
        BezierPath path({{0, 0, 0}, end / 3.0f, end * (2.0f / 3), end});
        // The end is taken from length() because the diagonal direction is not a unit vector: its
        // path is 12 × √2 ≈ 16.97 long, not 12.
        for (float d : {0.0f, 6.0f, path.length()}) {
            Quaternion r = path.GetRotationAtDistance(d);
            ExpectNear(r * Vector3(0, 0, 1), glm::normalize(c.direction), 1e-4f);
            ExpectNear(QuaternionToEuler(r), c.expectedEuler, 0.01f);
            ExpectNear(path.GetDirectionAtDistance(d), glm::normalize(c.direction), 1e-4f);
        }
    }
}

TEST(BezierPathRotation, OnACircleForwardFollowsTheTangentAndUpStaysUp) {
    BezierPath path = Circle(10);
    for (float fraction : {0.0f, 0.1f, 0.3f, 0.55f, 0.8f, 0.99f}) {
        SCOPED_TRACE(fraction);
        float d = path.length() * fraction;
        // The circle is centred on the origin, so the point is also its radius vector. At (10, 0,
        // 0) the cross product with up is (0, 0, 10), the +z in which the path sets out.
        Vector3 p = path.GetPointAtDistance(d);
        Quaternion r = path.GetRotationAtDistance(d);
        // Counter-clockwise from above: the tangent is radius × up.
        Vector3 tangent = glm::normalize(glm::cross(p, Vector3(0, 1, 0)));
        ExpectNear(r * Vector3(0, 0, 1), tangent, 2e-3f);
        ExpectNear(r * Vector3(0, 1, 0), {0, 1, 0}, 1e-4f);
    }
}

TEST(BezierPathRotation, UpFollowsThePathsUpVector) {
    // A path along +z whose up is +x: the rider is turned on its side.
    BezierPath path({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}}, {1, 0, 0});
    Quaternion r = path.GetRotationAtDistance(1);
    ExpectNear(r * Vector3(0, 0, 1), {0, 0, 1}, 1e-5f);
    ExpectNear(r * Vector3(0, 1, 0), {1, 0, 0}, 1e-5f);
}

TEST(BezierPathInput, MalformedPointListsAreLoggedAndTheUsablePartKept) {
    struct Case {
        std::vector<Vector3> points;
        // Null means the input is acceptable and nothing may be logged.
        const char* logged;
        float length;
        Vector3 end;
    };
    const float nan = std::nanf("");
    // A segment needs three points beyond its start, so the fifth point in the fourth row is left
    // over and the path ends at z = 3. A NaN in an inner control costs the whole path, which
    // becomes a single place of zero length.
    std::vector<Case> cases = {
        {{}, "no points", 0, {0, 0, 0}},
        {{{1, 2, 3}}, nullptr, 0, {1, 2, 3}},
        {{{0, 0, 0}, {0, 0, 4}}, "straight line", 4, {0, 0, 4}},
        {{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {5, 5, 5}}, "are ignored", 3, {0, 0, 3}},
        {{{0, 0, 0}, {0, nan, 1}, {0, 0, 2}, {0, 0, 3}}, "not a finite", 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points.size());
        // A fresh capture per row keeps one row's message from satisfying the next.
        LogCapture log;
        BezierPath path(c.points);
        if (c.logged)
            EXPECT_TRUE(log.Contains(c.logged));
        else
            EXPECT_TRUE(log.lines().empty());
        EXPECT_NEAR(path.length(), c.length, 1e-4);
        ExpectNear(path.GetPointAtDistance(1e6f), c.end, 1e-4f);
        // Paths of zero length have no tangent to normalise, yet the rotation must still be
        // finite.
        Quaternion r = path.GetRotationAtDistance(0.5f);
        EXPECT_TRUE(std::isfinite(r.w) && std::isfinite(r.x));
    }
}

TEST(BezierPathInput, BadUpAndSpacingFallBackToDefaults) {
    LogCapture log;
    BezierPath path({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}}, {0, 0, 0}, -1);
    EXPECT_TRUE(log.Contains("up"));
    EXPECT_TRUE(log.Contains("spacing"));
    EXPECT_FLOAT_EQ(path.spacing(), BezierPath::kDefaultSpacing);
    ExpectNear(path.up(), {0, 1, 0});
}

TEST(BezierPathAnchors, SmoothPathPassesThroughEveryAnchor) {
    std::vector<Vector3> anchors = {{0, 0, 0}, {3, 0, 10}, {-2, 1, 20}, {0, 0, 30}};
    BezierPath path = BezierPath::FromAnchors(anchors);
    EXPECT_EQ(path.segmentCount(), 3);
    // Anchors sit at every third point, with two handles between them, and must be kept exactly,
    // hence no tolerance.
    for (std::size_t i = 0; i < anchors.size(); ++i) EXPECT_EQ(path.points()[3 * i], anchors[i]);
    // No kinks: neighbouring directions barely differ anywhere along the path.
    Vector3 previous = path.GetDirectionAtDistance(0);
    // A dot product of 0.99 allows a turn of about 8 degrees per half unit; a corner at an anchor
    // would exceed it.
    for (float d = 0.5f; d < path.length(); d += 0.5f) {
        Vector3 direction = path.GetDirectionAtDistance(d);
        EXPECT_GT(glm::dot(previous, direction), 0.99f) << "at " << d;
        previous = direction;
    }
}

}  // namespace
}  // namespace engine
