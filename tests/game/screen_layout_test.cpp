// Every button and text of the level's screens lies on the screen, on phones and on wide
// windows, buttons side by side never overlap, and the HUD keeps to the top edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scenes/game_scenes.h"
#include "run_fixture.h"

namespace run_test {
namespace {

// A snapshot of where an object stood when measured. The pointer is not owned, and both members go
// stale once another scene is loaded or the screen is resized.
struct Placed {
    engine::GameObject* object;
    engine::UiRect rect;
};

// The walk starts at the object itself, so a canvas counts as being under a canvas. Text standing
// in the level's 3D space has no canvas above it and gives false.
bool UnderCanvas(const engine::GameObject& object) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (engine::Canvas::Of(t->gameObject())) return true;
    return false;
}

bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    // Edges that touch, or cross by no more than half a pixel, do not count as overlapping. With
    // two buttons 100 wide, the first at x = 0, a second at x = 99.6 passes since 99.5 is not
    // beyond it, while one at x = 99 overlaps if their heights meet as well.
    constexpr float kSlack = 0.5f;
    return a.x + a.width - kSlack > b.x && b.x + b.width - kSlack > a.x &&
           a.y + a.height - kSlack > b.y && b.y + b.height - kSlack > a.y;
}

std::string Describe(const engine::UiRect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
           " x " + std::to_string(r.height) + ")";
}

class ScreenLayoutTest : public RunTest {
  protected:
    // Every button and text of the canvases, hidden ones included, as they stand once shown:
    // the panels that screens grow from nothing are laid out at their full size.
    std::vector<Placed> ButtonsAndTexts() {
        // All scales are restored in a pass of their own, before anything is measured: a rectangle
        // depends on the scale of its ancestors, and a child may come earlier in the list than its
        // panel. The change stays in the world, so panels remain at full size until the scene is
        // replaced.
        for (engine::GameObject* object : world.Objects())
            if (!object->isTemplate() && engine::RectTransform::Of(*object) &&
                object->transform().localScale().x == 0)
                object->transform().SetLocalScale({1, 1, 1});
        std::vector<Placed> placed;
        for (engine::GameObject* object : world.Objects()) {
            if (object->isTemplate() || !UnderCanvas(*object)) continue;
            if (!object->GetComponent<engine::Button>() && !object->GetComponent<engine::Text>())
                continue;
            if (auto* rect = engine::RectTransform::Of(*object))
                placed.push_back({object, rect->ScreenRect()});
        }
        return placed;
    }

    // Finds hidden objects too. A missing name is recorded as a failure without ending the test,
    // because gtest's ASSERT macros need a function that returns void; the caller goes on with a
    // default rectangle.
    engine::UiRect ScreenRectOf(const std::string& name) {
        for (engine::GameObject* object : world.Objects())
            if (object->name() == name && !object->isTemplate())
                if (auto* rect = engine::RectTransform::Of(*object)) return rect->ScreenRect();
        ADD_FAILURE() << "no " << name;
        return {};
    }

    // The width and height must be the ones last given to Screen::SetSize, since the rectangles
    // were laid out for that size.
    void ExpectOnScreen(int width, int height, const std::string& scene) {
        constexpr float kSlack = 1;
        auto placed = ButtonsAndTexts();
        // Without this, a scene with no buttons or texts would pass, as both loops below would
        // have nothing to check.
        ASSERT_FALSE(placed.empty());
        for (const Placed& p : placed) {
            const engine::UiRect& r = p.rect;
            // One pixel of slack on each side absorbs rounding. On a screen 720 wide, a text at x
            // = 600 may be 121 wide, ending at 721, but not 122.
            EXPECT_TRUE(r.x >= -kSlack && r.y >= -kSlack && r.x + r.width <= width + kSlack &&
                        r.y + r.height <= height + kSlack)
                << scene << " at " << width << " x " << height << ": " << p.object->name()
                << " lies at " << Describe(r) << ", off the screen";
        }
        for (const Placed& a : placed) {
            for (const Placed& b : placed) {
                // Comparing addresses takes each pair once and leaves out a button paired with
                // itself. Only buttons with the same parent are compared, because panels that are
                // shown at different times may cover each other's buttons.
                if (a.object < b.object && a.object->GetComponent<engine::Button>() &&
                    b.object->GetComponent<engine::Button>() &&
                    a.object->transform().parent() == b.object->transform().parent()) {
                    EXPECT_FALSE(Overlap(a.rect, b.rect))
                        << scene << ": buttons " << a.object->name() << " and " << b.object->name()
                        << " overlap";
                }
            }
        }
    }
};

TEST_F(ScreenLayoutTest, ButtonsAndTextsStayOnScreenOnPhonesAndWideWindows) {
    struct Size {
        int width, height;
    };
    for (Size size :
         {Size{720, 1280}, Size{1080, 2400}, Size{1536, 2048}, Size{1280, 720}, Size{2560, 1080}}) {
        // The size is set before the boot, so that the scenes are built and laid out for it. The
        // same world is registered and booted afresh for each size.
        engine::Screen::SetSize(size.width, size.height);
        GameScenes::Register(world);
        world.Boot(0);
        world.Frame(kFrame);
        ExpectOnScreen(size.width, size.height, "boot");
        // Level 2 carries the gift tutorial as well as every screen of level 1.
        world.LoadScene(2);
        world.Frame(kFrame);
        ExpectOnScreen(size.width, size.height, "level 2");
    }
}

TEST_F(ScreenLayoutTest, TheTonePageOffersNoUnlockButtonsAndSaysWhatATapDoes) {
    GameScenes::Register(world);
    world.Boot(2);
    world.Frame(kFrame);
    for (const char* name : {"ToneBuyButton", "ToneVideoButton"}) {
        engine::GameObject* button = nullptr;
        // Searched through the whole object list, since the buttons are expected to exist but be
        // inactive.
        for (engine::GameObject* object : world.Objects())
            if (object->name() == name && !object->isTemplate()) button = object;
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->activeSelf()) << name;
    }
    // ScreenRectOf fails the test if the note is absent, and the width shows that it takes up
    // room. The hair page serves as the contrast: its buy button is still laid out.
    EXPECT_GT(ScreenRectOf("ToneNote").width, 0);
    EXPECT_TRUE(ScreenRectOf("HairBuyButton").width > 0);
}

TEST_F(ScreenLayoutTest, OnlyTheFirstLevelsStoreSaysWhyItsGiftTakesNoTap) {
    GameScenes::Register(world);
    world.Boot(0);
    world.Frame(kFrame);
    ASSERT_TRUE(GameManager::Instance);
    // The session's level index counts from 0 while scenes count from 1, so index 0 goes with
    // scene 1 and index 1 with scene 2. It is set before each load, so that the scene is built for
    // that level.
    GameManager::Instance->currentLevel = 0;
    world.LoadScene(1);
    world.Frame(kFrame);
    EXPECT_GT(ScreenRectOf("DailyGiftFirstLevelNote").width, 0);
    GameManager::Instance->currentLevel = 1;
    world.LoadScene(2);
    world.Frame(kFrame);
    // The note must not exist at all on level 2; a hidden one would fail as well.
    for (engine::GameObject* object : world.Objects())
        EXPECT_NE(object->name(), "DailyGiftFirstLevelNote") << "on level 2";
}

TEST_F(ScreenLayoutTest, TheHudKeepsToTheTopEdgeGoToTheBottomAndTheTutorialToItsButton) {
    struct Size {
        int width, height;
    };
    for (Size size : {Size{1080, 1920}, Size{1080, 2400}, Size{720, 1600}, Size{1280, 720}}) {
        engine::Screen::SetSize(size.width, size.height);
        GameScenes::Register(world);
        world.Boot(2);
        world.Frame(kFrame);
        // Pixels per reference unit of a 1080 x 1920 layout, taking the tighter direction. At 1280
        // x 720 the ratios are 1.185 and 0.375, so 0.375 is used; at 1080 x 2400 the width decides
        // and gives 1.
        const float scale = std::min(size.width / 1080.0f, size.height / 1920.0f);
        // Here y counts upward from the bottom edge, so y + height is the pill's top. At a scale
        // of 0.375, 45 units make about 17 pixels, which puts that top near 703 of 720.
        const engine::UiRect level = ScreenRectOf("LevelPill");
        // 45 reference units from the top, as on the 9:16 layout.
        EXPECT_NEAR((size.height - (level.y + level.height)) / scale, 45, 1)
            << size.width << " x " << size.height;
        // The go button keeps to the bottom edge: 130 units up, as on the 9:16 layout.
        EXPECT_NEAR(ScreenRectOf("GoButton").y / scale, 130, 1)
            << size.width << " x " << size.height;
        // The tutorial's own store button lies over the coin button it stands for.
        const engine::UiRect coins = ScreenRectOf("CoinButton");
        const engine::UiRect demo = ScreenRectOf("DemoStoreButton");
        // Comparing one corner is enough to catch the two buttons drifting apart when the screen's
        // shape changes.
        EXPECT_NEAR(demo.x, coins.x, 0.5f);
        EXPECT_NEAR(demo.y, coins.y, 0.5f);
    }
}

}  // namespace
}  // namespace run_test
