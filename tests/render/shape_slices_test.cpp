#include "render/shape_slices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace render::test {
namespace {

using engine::Vector2;

struct SliceCase {
    const char* name;
    engine::UiRect box;
    float radius, band;
};

const SliceCase kCases[] = {
    {"WideButton", {0, 0, 360, 107}, 30, 1.5f},
    {"PillRoundedByHalfItsHeight", {10, 20, 300, 60}, 30, 1.5f},
    {"SharpCorners", {-50, -50, 100, 40}, 0, 2},
    {"RimWiderThanTheRounding", {0, 0, 200, 200}, 4, 12},
    {"SmallerThanItsRounding", {0, 0, 20, 20}, 10, 12},
};

float Area(const BoxCell& c) {
    return (c.max.x - c.min.x) * (c.max.y - c.min.y);
}

float Overlap(const BoxCell& a, const BoxCell& b) {
    float w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
    float h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// Distance from `p` (relative to the box's centre) to a rounded box's edge, negative inside,
// as the shape shaders measure it.
float RoundedBoxDistance(Vector2 p, Vector2 half, float radius) {
    float qx = std::abs(p.x) - half.x + radius, qy = std::abs(p.y) - half.y + radius;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float DistanceIn(const engine::UiRect& box, float radius, Vector2 p) {
    return RoundedBoxDistance(p - box.center(), box.size() * 0.5f, radius);
}

class SliceTest : public ::testing::TestWithParam<SliceCase> {};

// The cells must cover the drawn area once each, or pixels go missing or blend twice; an
// inside cell that reaches into the band would lose the edge's smoothing or the rim.
TEST_P(SliceTest, CellsTileTheBoundsAndInsideCellsKeepClearOfTheEdge) {
    const SliceCase& c = GetParam();
    for (float grow : {0.0f, 9.0f}) {
        Vector2 from = c.box.min() - Vector2(grow, grow * 1.5f), to = c.box.max() + grow;
        std::vector<BoxCell> cells = SliceRoundedBox(c.box, c.radius, c.band, from, to);
        // The edge cells first and the inside ones after, so each kind draws in one run.
        EXPECT_TRUE(std::is_partitioned(cells.begin(), cells.end(),
                                        [](const BoxCell& cell) { return !cell.inside; }));
        float total = 0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            total += Area(cells[i]);
            for (std::size_t j = i + 1; j < cells.size(); ++j)
                EXPECT_EQ(Overlap(cells[i], cells[j]), 0) << i << " and " << j;
            if (!cells[i].inside) continue;
            // The inside of a rounded box is convex: its corners inside put it all inside.
            for (Vector2 p : {cells[i].min, cells[i].max, Vector2(cells[i].min.x, cells[i].max.y),
                              Vector2(cells[i].max.x, cells[i].min.y)})
                EXPECT_LE(DistanceIn(c.box, c.radius, p), -c.band + 1e-3f);
        }
        EXPECT_NEAR(total, (to.x - from.x) * (to.y - from.y), 1e-2f);
    }
}

// Under an opaque face its shadow leaves out the face's inside cells: the hole has to be
// the very cells the face fills with colour alone, to the bit, or a seam shows.
TEST_P(SliceTest, AShadowsInsideCellsAreTheFacesOwn) {
    const SliceCase& c = GetParam();
    auto inside = [&](Vector2 from, Vector2 to) {
        std::vector<BoxCell> out;
        for (const BoxCell& cell : SliceRoundedBox(c.box, c.radius, c.band, from, to))
            if (cell.inside) out.push_back(cell);
        return out;
    };
    std::vector<BoxCell> face = inside(c.box.min(), c.box.max());
    std::vector<BoxCell> shadow = inside(c.box.min() - 13.0f, c.box.max() + 7.0f);
    ASSERT_EQ(face.size(), shadow.size());
    for (std::size_t i = 0; i < face.size(); ++i) {
        EXPECT_EQ(face[i].min, shadow[i].min);
        EXPECT_EQ(face[i].max, shadow[i].max);
    }
}

float TriangleArea(const std::vector<Vector2>& points) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
        Vector2 a = points[i], b = points[i + 1], c = points[i + 2];
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// A rounded corner's cell splits into the quarter disc (colour alone) and the rest (the
// distance field): together they still cover the cell, and the disc keeps clear of the edge.
TEST_P(SliceTest, CornerCellsSplitIntoAnInsideFanAndAnEdgeFan) {
    const SliceCase& c = GetParam();
    std::vector<BoxCell> cells = SliceRoundedBox(c.box, c.radius, c.band, c.box.min(), c.box.max());
    std::vector<Vector2> inside, edge;
    float cellsInside = 0;
    for (const BoxCell& cell : cells) {
        CellTriangles(cell, inside, edge);
        if (cell.inside) cellsInside += Area(cell);
    }
    EXPECT_NEAR(TriangleArea(inside) + TriangleArea(edge), c.box.width * c.box.height, 1e-1f);
    for (Vector2 p : inside) EXPECT_LE(DistanceIn(c.box, c.radius, p), -c.band + 1e-3f);
    bool rounds = std::any_of(cells.begin(), cells.end(), [](auto& cell) { return cell.rounded; });
    EXPECT_EQ(rounds, c.radius > c.band && c.radius * 2 <= std::min(c.box.width, c.box.height));
    if (rounds) {
        EXPECT_GT(TriangleArea(inside), cellsInside);
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, SliceTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SliceRoundedBox, MostOfALargeButtonIsInsideAndATinyShapeIsOneEdgeCell) {
    engine::UiRect button{0, 0, 360, 107};
    float inside = 0;
    for (const BoxCell& cell : SliceRoundedBox(button, 30, 1.5f, button.min(), button.max()))
        if (cell.inside) inside += Area(cell);
    EXPECT_GT(inside, 0.85f * 360 * 107);

    engine::UiRect dot{0, 0, 20, 20};
    std::vector<BoxCell> cells = SliceRoundedBox(dot, 10, 12, dot.min(), dot.max());
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_FALSE(cells[0].inside);
}

TEST(RoundedBoxDistance, IsZeroOnTheEdgeAndTheRadiusAwayAtACorner) {
    Vector2 half{100, 50};
    EXPECT_FLOAT_EQ(RoundedBoxDistance({100, 0}, half, 20), 0);
    EXPECT_FLOAT_EQ(RoundedBoxDistance({0, -50}, half, 20), 0);
    EXPECT_FLOAT_EQ(RoundedBoxDistance({0, 0}, half, 20), -50);
    // The sharp corner lies outside the rounding by (sqrt 2 - 1) r.
    EXPECT_NEAR(RoundedBoxDistance({100, 50}, half, 20), 20 * (std::sqrt(2.0f) - 1), 1e-4f);
}

}  // namespace
}  // namespace render::test
