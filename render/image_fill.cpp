/*
 * Builds triangle lists that cover part of a rectangle: a straight fill becomes one quad, a radial
 * fill a fan walked round the rectangle's outline, a round one a sixteen-sided polygon. Every
 * triangle goes through AddTriangle, which writes both lists of the shape together, so a point and
 * its 0..1 place share an index. The functions keep no state and take angles in degrees,
 * counter-clockwise from the x axis with y up.
 */
#include "render/image_fill.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <limits>

namespace render {
namespace {

using engine::Vector2;

// The 0..1 place is taken across the whole rectangle, not the filled part, so a sprite is cut
// rather than squeezed: with x 10 and width 200, a point at 60 gets 0.25. A side of zero length
// gives 0 instead of a division by zero.
void AddTriangle(FillShape& shape, const engine::UiRect& rect, Vector2 a, Vector2 b, Vector2 c) {
    for (Vector2 p : {a, b, c}) {
        shape.points.push_back(p);
        shape.unit.push_back({rect.width != 0 ? (p.x - rect.x) / rect.width : 0,
                              rect.height != 0 ? (p.y - rect.y) / rect.height : 0});
    }
}

void AddQuad(FillShape& shape, const engine::UiRect& rect, const engine::UiRect& part) {
    Vector2 a = part.min(), c = part.max();
    Vector2 b{c.x, a.y}, d{a.x, c.y};
    AddTriangle(shape, rect, a, b, c);
    AddTriangle(shape, rect, a, c, d);
}

// Where a ray from `from` (inside or on the rectangle) at `degrees` leaves the rectangle.
Vector2 Exit(const engine::UiRect& rect, Vector2 from, float degrees) {
    float r = glm::radians(degrees);
    Vector2 dir{std::cos(r), std::sin(r)};
    float t = std::numeric_limits<float>::infinity();
    // `dir` has length 1, so `t` is the distance to the nearest side ahead. The small threshold
    // matters when `from` lies on a side: at 90 degrees the cosine comes out near -4e-8, and
    // without it a ray up the left edge would stop at distance 0.
    if (dir.x > 1e-6f) t = std::min(t, (rect.xMax() - from.x) / dir.x);
    if (dir.x < -1e-6f) t = std::min(t, (rect.xMin() - from.x) / dir.x);
    if (dir.y > 1e-6f) t = std::min(t, (rect.yMax() - from.y) / dir.y);
    if (dir.y < -1e-6f) t = std::min(t, (rect.yMin() - from.y) / dir.y);
    if (!std::isfinite(t)) t = 0;
    Vector2 p = from + dir * std::max(t, 0.0f);
    // Takes off rounding error, so the point stays within the rectangle and its 0..1 place within
    // range.
    return {std::clamp(p.x, rect.xMin(), rect.xMax()), std::clamp(p.y, rect.yMin(), rect.yMax())};
}

float AngleOf(Vector2 from, Vector2 to) {
    return glm::degrees(std::atan2(to.y - from.y, to.x - from.x));
}

// A sector about `centre` from `start` degrees over `sweep` degrees (negative: clockwise),
// fanned from the centre through the rectangle corners it passes.
void AddSector(FillShape& shape, const engine::UiRect& rect, Vector2 centre, float start,
               float sweep) {
    if (std::abs(sweep) < 1e-4f) return;
    float direction = sweep < 0 ? -1.0f : 1.0f;
    // Corners by how far along the sweep they lie.
    std::vector<std::pair<float, Vector2>> stops;
    for (Vector2 corner : {rect.min(), Vector2{rect.xMax(), rect.yMin()}, rect.max(),
                           Vector2{rect.xMin(), rect.yMax()}}) {
        // A quarter fill turns about a corner, and that corner has no direction from itself.
        if (glm::length(corner - centre) < 1e-5f) continue;
        // Adding 720 keeps the value positive before fmod for the starts used here. Starting at 90
        // and turning clockwise, a corner at 45 gives (45 - 90) * -1 = 45 along.
        float along = std::fmod((AngleOf(centre, corner) - start) * direction + 720.0f, 360.0f);
        // Corners at either end of the sweep are left to Exit, which finds the same points; taking
        // them here too would add slivers.
        if (along > 1e-3f && along < std::abs(sweep) - 1e-3f) stops.push_back({along, corner});
    }
    std::sort(stops.begin(), stops.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    Vector2 previous = Exit(rect, centre, start);
    for (const auto& stop : stops) {
        AddTriangle(shape, rect, centre, previous, stop.second);
        previous = stop.second;
    }
    // Closes the fan; with no corner passed this is its one triangle.
    AddTriangle(shape, rect, centre, previous, Exit(rect, centre, start + sweep));
}

}  // namespace

FillShape ImageFillShape(const engine::UiRect& rect, engine::FillMethod method, int origin,
                         float amount, bool clockwise) {
    using engine::FillMethod;
    FillShape shape;
    // std::clamp would let NaN through, so it is made 0 first and gives an empty shape.
    amount = std::isnan(amount) ? 0 : std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0 || rect.width <= 0 || rect.height <= 0) return shape;
    if (amount >= 1) {
        AddQuad(shape, rect, rect);
        return shape;
    }
    engine::UiRect part = rect;
    float turn = clockwise ? -1.0f : 1.0f;
    switch (method) {
        case FillMethod::Horizontal:
            part.width = rect.width * amount;
            // Any other origin grows from the left. From the right, a width of 200 at 0.25 gives a
            // part 50 wide, starting 150 in.
            if (origin == static_cast<int>(engine::OriginHorizontal::Right))
                part.x = rect.xMax() - part.width;
            AddQuad(shape, rect, part);
            break;
        case FillMethod::Vertical:
            part.height = rect.height * amount;
            if (origin == static_cast<int>(engine::OriginVertical::Top))
                part.y = rect.yMax() - part.height;
            AddQuad(shape, rect, part);
            break;
        case FillMethod::Radial90: {
            // BottomLeft, TopLeft, TopRight, BottomRight; each faces into the rectangle.
            static const Vector2 kCorner[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static const float kInwards[] = {45, -45, -135, 135};
            int i = std::clamp(origin, 0, 3);
            Vector2 centre = rect.min() + kCorner[i] * rect.size();
            // Starts 45 degrees back from the inward diagonal, which is along one side. BottomLeft
            // clockwise starts at 45 + 45 = 90, up the left side, and at amount 0.5 ends at 45.
            AddSector(shape, rect, centre, kInwards[i] - 45 * turn, 90 * amount * turn);
            break;
        }
        case FillMethod::Radial180: {
            // Bottom, Left, Top, Right edges' middles.
            static const Vector2 kEdge[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static const float kInwards[] = {90, 0, -90, 180};
            int i = std::clamp(origin, 0, 3);
            Vector2 centre = rect.min() + kEdge[i] * rect.size();
            // Bottom clockwise starts at 90 + 90 = 180, along the bottom edge to the left, and
            // ends at 0 when full.
            AddSector(shape, rect, centre, kInwards[i] - 90 * turn, 180 * amount * turn);
            break;
        }
        case FillMethod::Radial360: {
            // Bottom, Right, Top, Left.
            static const float kStart[] = {-90, 0, 90, 180};
            int i = std::clamp(origin, 0, 3);
            AddSector(shape, rect, rect.center(), kStart[i], 360 * amount * turn);
            break;
        }
    }
    return shape;
}

FillShape RoundFillShape(const engine::UiRect& rect, float reach) {
    // Sixteen sides round the circle, turned so that none reaches further than the circle's
    // own extent along either axis.
    constexpr int kSides = 16;
    constexpr float kPi = 3.14159265f;
    FillShape shape;
    // Written as a negation so that NaN also gives an empty shape.
    if (!(reach > 0) || reach >= 1) return shape;
    // The polygon's sides touch the circle and its corners stand outside it: a reach of 0.9 puts
    // them at about 0.918. They sit at odd multiples of 11.25 degrees, so along either axis the
    // furthest is back at 0.9.
    float corner = reach / std::cos(kPi / kSides);
    auto at = [&](int i) {
        float angle = kPi / kSides * static_cast<float>(2 * i + 1);
        Vector2 unit{0.5f + 0.5f * corner * std::cos(angle), 0.5f + 0.5f * corner * std::sin(angle)};
        return rect.min() + unit * rect.size();
    };
    for (int i = 0; i < kSides; ++i) AddTriangle(shape, rect, rect.center(), at(i), at(i + 1));
    return shape;
}

// The absolute value makes winding irrelevant, as clockwise and counter-clockwise fills both
// occur. Overlapping triangles would count twice.
float FillArea(const FillShape& shape) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < shape.points.size(); i += 3) {
        Vector2 a = shape.points[i], b = shape.points[i + 1], c = shape.points[i + 2];
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

}  // namespace render
