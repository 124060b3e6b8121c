/*
 * Checks how a partly filled image is cut into a shape, and the polygon a round picture is drawn
 * on. The fill tests pass a rectangle, method, origin, amount and direction to ImageFillShape,
 * then judge the result by its area, the mean of its points and its unit coordinates. The last
 * test does the same for RoundFillShape, whose points come as triangles, three at a time. No state
 * is shared beyond one constant rectangle.
 */
#include "render/image_fill.h"

#include <gtest/gtest.h>

#include <cmath>

namespace render::test {
namespace {

using engine::FillMethod;

// Spans 10 to 110 across and 20 to 120 up, with its centre at (60, 70). The two offsets differ, so
// a shape that forgets the position or swaps the axes fails.
const engine::UiRect kSquare{10, 20, 100, 100};

// The plain mean of the listed points, not weighted by area, so a point listed twice counts twice.
// The shape must have points, since the sum is divided by their number.
engine::Vector2 Centroid(const FillShape& shape) {
    engine::Vector2 sum{0, 0};
    for (auto p : shape.points) sum += p;
    return sum / static_cast<float>(shape.points.size());
}

struct AreaCase {
    FillMethod method;
    int origin;
    float amount;
    bool clockwise;
    float share;  // of the square
};

class FillAreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(FillAreaTest, CoversItsShareOfTheRectangle) {
    const AreaCase& c = GetParam();
    FillShape shape = ImageFillShape(kSquare, c.method, c.origin, c.amount, c.clockwise);
    // The share is of 100 x 100 = 10000 square units, so the tolerance of 1 is a ten-thousandth of
    // the square. An amount of 2 must give the full 10000, and NaN must give 0.
    EXPECT_NEAR(FillArea(shape), c.share * 100 * 100, 1.0f);
    for (auto p : shape.points) {
        EXPECT_GE(p.x, kSquare.xMin() - 1e-3f);
        EXPECT_LE(p.x, kSquare.xMax() + 1e-3f);
        EXPECT_GE(p.y, kSquare.yMin() - 1e-3f);
        EXPECT_LE(p.y, kSquare.yMax() + 1e-3f);
    }
}

// On a square, sweeps that end on a corner or an edge middle cover exactly their share.
INSTANTIATE_TEST_SUITE_P(Cases, FillAreaTest,
                         ::testing::Values(AreaCase{FillMethod::Horizontal, 0, 0.3f, true, 0.3f},
                                           AreaCase{FillMethod::Vertical, 1, 0.6f, true, 0.6f},
                                           AreaCase{FillMethod::Radial360, 0, 0.25f, true, 0.25f},
                                           AreaCase{FillMethod::Radial360, 2, 0.5f, false, 0.5f},
                                           AreaCase{FillMethod::Radial360, 1, 0.875f, true, 0.875f},
                                           AreaCase{FillMethod::Radial180, 0, 0.5f, true, 0.5f},
                                           AreaCase{FillMethod::Radial180, 3, 0.5f, false, 0.5f},
                                           AreaCase{FillMethod::Radial90, 0, 0.5f, true, 0.5f},
                                           AreaCase{FillMethod::Radial90, 2, 0.5f, false, 0.5f},
                                           AreaCase{FillMethod::Radial360, 0, 1.0f, true, 1.0f},
                                           AreaCase{FillMethod::Radial360, 0, 0.0f, true, 0.0f},
                                           AreaCase{FillMethod::Radial360, 0, 2.0f, true, 1.0f},
                                           AreaCase{FillMethod::Horizontal, 0, NAN, true, 0.0f}));

TEST(ImageFillTest, LinearFillsGrowFromTheirOrigin) {
    FillShape left = ImageFillShape(kSquare, FillMethod::Horizontal, 0, 0.5f, true);
    FillShape right = ImageFillShape(kSquare, FillMethod::Horizontal, 1, 0.5f, true);
    FillShape top = ImageFillShape(kSquare, FillMethod::Vertical, 1, 0.5f, true);
    // Half of the width from the left spans 10 to 60, with its middle at 35; from the right it
    // spans 60 to 110, with its middle at 85.
    EXPECT_NEAR(Centroid(left).x, 35, 0.01f);
    EXPECT_NEAR(Centroid(right).x, 85, 0.01f);
    // Vertical origin 1 is the top and y grows upwards, so the filled half lies above 70.
    EXPECT_GT(Centroid(top).y, kSquare.center().y);
}

TEST(ImageFillTest, ClockwiseFromTheBottomFillsTheLeftSideFirst) {
    FillShape clockwise = ImageFillShape(kSquare, FillMethod::Radial360, 0, 0.25f, true);
    FillShape counter = ImageFillShape(kSquare, FillMethod::Radial360, 0, 0.25f, false);
    // A quarter turn from the bottom middle stays in the lower half; only the side it lands on
    // depends on the direction.
    EXPECT_LT(Centroid(clockwise).x, kSquare.center().x);
    EXPECT_LT(Centroid(clockwise).y, kSquare.center().y);
    EXPECT_GT(Centroid(counter).x, kSquare.center().x);
    EXPECT_LT(Centroid(counter).y, kSquare.center().y);
}

TEST(ImageFillTest, UnitCoordinatesFollowThePoints) {
    FillShape shape = ImageFillShape(kSquare, FillMethod::Radial90, 0, 0.3f, true);
    ASSERT_EQ(shape.points.size(), shape.unit.size());
    // Without points the loop below would pass having checked nothing.
    ASSERT_FALSE(shape.points.empty());
    for (std::size_t i = 0; i < shape.points.size(); ++i) {
        EXPECT_NEAR(shape.unit[i].x, (shape.points[i].x - 10) / 100, 1e-5f);
        EXPECT_NEAR(shape.unit[i].y, (shape.points[i].y - 20) / 100, 1e-5f);
    }
}

TEST(ImageFillTest, AnEmptyRectangleShowsNothing) {
    EXPECT_TRUE(ImageFillShape({0, 0, 0, 10}, FillMethod::Horizontal, 0, 1, true).points.empty());
}

// A round picture's polygon must hold the whole circle it is clear beyond (or pixels of the
// picture are cut off) and stay inside its rectangle (or clear texels past the edge show).
TEST(ImageFillTest, ARoundPicturesPolygonHoldsItsCircleWithinTheRectangle) {
    // Twice as wide as high, so the circle is an ellipse in pixels and has to be measured in unit
    // coordinates.
    const engine::UiRect wide{10, 20, 200, 100};
    for (float reach : {0.5f, 0.9f, 0.98f}) {
        FillShape round = RoundFillShape(wide, reach);
        ASSERT_EQ(round.points.size(), 16u * 3);
        for (std::size_t i = 0; i < round.points.size(); ++i) {
            engine::Vector2 p = round.points[i];
            EXPECT_GE(p.x, wide.xMin() - 1e-3f);
            EXPECT_LE(p.x, wide.xMax() + 1e-3f);
            EXPECT_GE(p.y, wide.yMin() - 1e-3f);
            EXPECT_LE(p.y, wide.yMax() + 1e-3f);
            EXPECT_NEAR(round.unit[i].x, (p.x - 10) / 200, 1e-5f);
        }
        // Each triangle's outer side lies outside the circle, in the picture's units.
        for (std::size_t t = 0; t < round.points.size(); t += 3) {
            // Maps 0..1 to -1..1, where the circle has radius `reach`. With both ends equally far
            // from the centre, the side's middle is its nearest point. A regular polygon of 16
            // sides holding a circle of 0.98 has its corners at 0.98 / cos(11.25 degrees) =
            // 0.9992, just within the rectangle.
            engine::Vector2 a = round.unit[t + 1] * 2.0f - 1.0f, b = round.unit[t + 2] * 2.0f - 1.0f;
            engine::Vector2 middle = (a + b) * 0.5f;
            EXPECT_GE(std::hypot(middle.x, middle.y), reach - 1e-5f);
        }
        // At 0.98 such a polygon covers about 0.764 of the rectangle, so 0.8 still proves that the
        // corners are left out.
        EXPECT_LT(FillArea(round), 0.8f * 200 * 100);
    }
    // A reach of 1 or of 0 gives no polygon at all, so a caller has to check for an empty shape.
    EXPECT_TRUE(RoundFillShape(wide, 1).points.empty());
    EXPECT_TRUE(RoundFillShape(wide, 0).points.empty());
}

}  // namespace
}  // namespace render::test
