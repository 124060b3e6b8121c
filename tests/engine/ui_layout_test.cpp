/*
 * Checks how a canvas scales with the screen and where the rectangles under it land. Most tests
 * set a screen size or change a transform, then compare the resulting rectangle with one worked
 * out by hand. Local rectangles and anchored positions are in canvas units, while screen
 * rectangles are in pixels with y growing upwards from the bottom left. The expected numbers rest
 * on a 1080 x 1920 reference, at which one unit is one pixel.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "tests/engine/ui_fixture.h"

namespace engine::test {
namespace {

// Compares side by side, so a failure names the side that is off. The tolerance absorbs rounding
// from scales such as 720/1080.
void ExpectRect(const UiRect& actual, const UiRect& expected) {
    constexpr float kTolerance = 1e-3f;
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.width, expected.width, kTolerance);
    EXPECT_NEAR(actual.height, expected.height, kTolerance);
}

using Layout = UiTest;

TEST_F(Layout, CanvasMatchesTheReferenceWidth) {
    struct Case {
        int width, height;
        float scale;
        Vector2 units;
    };
    Canvas& canvas = *MakeCanvas().GetComponent<Canvas>();
    auto& rect = *canvas.GetComponent<RectTransform>();
    // Width alone sets the scale here: 720 x 1600 gives 720/1080, so the height becomes 1600 /
    // (2/3) = 2400 units. The local rectangle is centred on its origin, hence the negative halves
    // below.
    for (auto [width, height, scale, units] :
         {Case{1080, 1920, 1, {1080, 1920}}, Case{540, 960, 0.5f, {1080, 1920}},
          Case{1080, 2400, 1, {1080, 2400}}, Case{720, 1600, 720.0f / 1080, {1080, 2400}}}) {
        Screen::SetSize(width, height);
        EXPECT_FLOAT_EQ(canvas.scaleFactor(), scale) << width << " x " << height;
        ExpectRect(rect.rect(), {-units.x / 2, -units.y / 2, units.x, units.y});
        ExpectRect(rect.ScreenRect(), {0, 0, float(width), float(height)});
    }
    // A match of 1 lets height decide instead, so the same 1080 x 2400 screen goes from scale 1 to
    // 1.25.
    canvas.SetMatchWidthOrHeight(1);
    Screen::SetSize(1080, 2400);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2400.0f / 1920);
}

TEST_F(Layout, ExpandedCanvasHoldsTheWholeReferenceOnAnyShape) {
    struct Case {
        int width, height;
        float scale;
        Vector2 units;
    };
    Canvas& canvas = *MakeCanvas().GetComponent<Canvas>();
    canvas.SetExpand(true);
    auto& rect = *canvas.GetComponent<RectTransform>();
    // Expanding takes the smaller of the two ratios: 1280 x 720 offers 1280/1080 and 720/1920 =
    // 0.375, so height wins and the spare width becomes extra units.
    for (auto [width, height, scale, units] :
         {Case{540, 960, 0.5f, {1080, 1920}}, Case{1080, 2400, 1, {1080, 2400}},
          Case{1280, 720, 0.375f, {1280 / 0.375f, 1920}},
          Case{1536, 2048, 2048.0f / 1920, {1536 * 1920.0f / 2048, 1920}}}) {
        Screen::SetSize(width, height);
        EXPECT_FLOAT_EQ(canvas.scaleFactor(), scale) << width << " x " << height;
        ExpectRect(rect.rect(), {-units.x / 2, -units.y / 2, units.x, units.y});
    }
}

TEST_F(Layout, AnchorsAndPivotsPlaceRectanglesOnAnyScreen) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        UiRect at540x960, at1080x2400;
    };
    // First row at 540 x 960: the anchor (1080, 1920) plus (-20, -30) puts the pivot at (1060,
    // 1890). Taking off the 200 x 100 size gives (860, 1790), and scale 0.5 makes that (430, 895).
    // Where anchors are apart, sizeDelta is added to the span between them: 1080 - 40 = 1040 units
    // for the bar.
    const Case cases[] = {
        {"top-right corner, 20 in and 30 down",
         {1, 1},
         {1, 1},
         {1, 1},
         {-20, -30},
         {200, 100},
         {430, 895, 100, 50},
         {860, 2270, 200, 100}},
        {"bar stretched along the bottom, 20 margins",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 10},
         {-40, 150},
         {10, 5, 520, 75},
         {20, 10, 1040, 150}},
        {"centred, pivot bottom-left",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {300, 200},
         {320, 505, 150, 100},
         {640, 1250, 300, 200}},
        {"full screen less 100 on every side",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-200, -200},
         {50, 50, 440, 860},
         {100, 100, 880, 2200}},
    };
    GameObject& canvas = MakeCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each rectangle is set up at the reference size and only then resized, so the checks
        // cover re-layout of an existing object.
        Screen::SetSize(1080, 1920);
        GameObject& object = CreateGameObject(c.what, &canvas.transform());
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.position);
        Screen::SetSize(540, 960);
        ExpectRect(rect.ScreenRect(), c.at540x960);
        Screen::SetSize(1080, 2400);
        ExpectRect(rect.ScreenRect(), c.at1080x2400);
        EXPECT_EQ(rect.anchoredPosition(), c.position);
    }
}

TEST_F(Layout, MovingTheTransformMovesTheAnchoredPosition) {
    GameObject& canvas = MakeCanvas();
    GameObject& corner = CreateGameObject("corner", &canvas.transform());
    auto& rect = corner.AddComponent<RectTransform>();
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetAnchoredPosition({-20, -30});
    // The local position is measured from the canvas centre: 540 - 20 and 960 - 30.
    EXPECT_EQ(corner.transform().localPosition(), Vector3(520, 930, 0));

    // As a tween or game code would: through the Transform.
    corner.transform().SetLocalPosition({420, 930, 5});
    EXPECT_EQ(rect.anchoredPosition(), Vector2(-120, -30));
    Screen::SetSize(1080, 2400);
    ExpectRect(rect.ScreenRect(), {910, 2320, 100, 100});
    // The taller canvas moves its top edge to 1200 units above the centre, so y becomes 1200 - 30;
    // the z written through the transform survives.
    EXPECT_EQ(corner.transform().localPosition(), Vector3(420, 1170, 5));

    // An untouched position is left exactly as written, whatever layout runs in between.
    corner.transform().SetLocalPosition({59.999f, 1170, 5});
    // Called only to make layout run. The exact comparison below would catch a position rebuilt
    // from its anchored form, since subtracting and re-adding 540 can lose low bits.
    rect.ScreenRect();
    EXPECT_EQ(corner.transform().localPosition().x, 59.999f);
}

TEST_F(Layout, ParentScaleAndRotationShapeTheScreenRectangle) {
    GameObject& canvas = MakeCanvas();
    GameObject& panel = MakeRect("panel", canvas, {0, 0}, {600, 600});
    GameObject& child = MakeRect("child", panel, {100, 0}, {200, 100});
    auto& rect = *child.GetComponent<RectTransform>();
    ExpectRect(rect.ScreenRect(), {540, 910, 200, 100});

    panel.transform().SetLocalScale(Vector3(0.5f));
    // Halving the panel also halves the child's offset: its centre moves from x = 640 to 590, and
    // its size to 100 x 50.
    ExpectRect(rect.ScreenRect(), {540, 935, 100, 50});
    EXPECT_TRUE(rect.ContainsScreenPoint({600, 960}));

    panel.transform().SetLocalScale(Vector3(1));
    child.transform().SetLocalEulerAngles({0, 0, 90});
    // The child turns about its central pivot, (640, 960), so width and height swap around that
    // point.
    ExpectRect(rect.ScreenRect(), {590, 860, 100, 200});
    EXPECT_FALSE(rect.ContainsScreenPoint({720, 960}));  // inside before the turn
    EXPECT_TRUE(rect.ContainsScreenPoint({640, 1040}));

    // At zero scale the child collapses onto (540, 960), yet even that exact point must not count
    // as inside.
    panel.transform().SetLocalScale(Vector3(0));
    EXPECT_EQ(rect.ScreenRect(), UiRect{});
    EXPECT_FALSE(rect.ContainsScreenPoint({540, 960}));
}

TEST_F(Layout, CopiesOfATemplateKeepTheirAnchoredPlaceInTheirNewParent) {
    GameObject& canvas = MakeCanvas();
    GameObject& grid = MakeRect("grid", canvas, {0, 0}, {400, 400});
    GameObject& tile = world.CreateTemplate("tile");
    auto& rect = tile.AddComponent<RectTransform>();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({10, -10});

    GameObject& copy = world.Instantiate(tile, &grid.transform());
    // The grid's top-left corner is at (340, 1160). The offset puts the copy's top-left pivot at
    // (350, 1150), and its height of 100 puts the bottom at 1050.
    ExpectRect(copy.GetComponent<RectTransform>()->ScreenRect(), {350, 1050, 100, 100});

    // Re-parenting with the world position kept keeps the place on screen.
    GameObject& other = MakeRect("other", canvas, {-300, 0}, {400, 400});
    copy.transform().SetParent(&other.transform(), true);
    ExpectRect(copy.GetComponent<RectTransform>()->ScreenRect(), {350, 1050, 100, 100});
    // The new parent's left edge is at x = 40, so staying at 350 takes an offset of 310; the top
    // edges are level, so y stays -10.
    EXPECT_EQ(copy.GetComponent<RectTransform>()->anchoredPosition(), Vector2(310, -10));
}

}  // namespace
}  // namespace engine::test
