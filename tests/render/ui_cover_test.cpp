/*
 * Checks the search for the last UI item that hides everything drawn before it. Each test builds
 * images under one canvas, runs a frame and passes the draw list to LastCover, which answers with
 * an index into that list or with nothing. The first test fixes which index is returned; the
 * second takes an image that would cover and spoils it in one way at a time.
 */
#include "render/ui_cover.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/app.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace render::test {
namespace {

// Also the screen size set by the fixture, so an image of 1080 x 1920 units fits the window
// exactly.
constexpr glm::vec2 kWindow{1080, 1920};

class UiCoverTest : public ::testing::Test {
  protected:
    UiCoverTest() {
        engine::Screen::SetSize(static_cast<int>(kWindow.x), static_cast<int>(kWindow.y));
        canvas.AddComponent<engine::Canvas>();
    }

    // Opaque by default and without a sprite, so only the size decides whether it covers, until a
    // test changes it.
    engine::GameObject& MakeImage(const std::string& name, engine::Vector2 size,
                                  engine::Color color = engine::Color{0.2f, 0.1f, 0.3f, 1}) {
        engine::GameObject& object = world.CreateGameObject(name, &canvas.transform());
        object.AddComponent<engine::RectTransform>().SetSizeDelta(size);
        object.AddComponent<engine::Image>().SetColor(color);
        return object;
    }

    // Indices count the canvas too, so the first image made is 1.
    std::optional<std::size_t> Cover() {
        world.Frame(1.0 / 60);
        return LastCover(engine::CollectUiDrawList(world), kWindow);
    }

    engine::World world;
    engine::GameObject& canvas = world.CreateGameObject("Canvas");
};

TEST_F(UiCoverTest, TheLastOpaquePlainImageOverTheWholeWindowHidesWhatIsBeforeIt) {
    MakeImage("Hud", {300, 100});
    MakeImage("ShopBackground", {1080, 1920});
    MakeImage("Panel", {500, 500});
    // The canvas comes first in the list, then its children in order.
    EXPECT_EQ(Cover(), std::optional<std::size_t>(2));

    // An image need not match the window: this one reaches past every side, and being later it
    // wins over index 2.
    MakeImage("Larger", {2000, 3000});
    EXPECT_EQ(Cover(), std::optional<std::size_t>(4));
}

TEST_F(UiCoverTest, AnythingThatLetsThePixelsBeneathShowIsNoCover) {
    const std::pair<const char*, std::function<void(engine::GameObject&)>> cases[] = {
        {"see-through",
         [](engine::GameObject& o) {
             // Even 0.99 lets a hundredth of what lies beneath through.
             o.GetComponent<engine::Image>()->SetColor({0.2f, 0.1f, 0.3f, 0.99f});
         }},
        {"a sprite",
         [](engine::GameObject& o) { o.GetComponent<engine::Image>()->SetSprite("panel"); }},
        {"filled part way",
         [](engine::GameObject& o) {
             auto* image = o.GetComponent<engine::Image>();
             image->SetType(engine::ImageType::Filled);
             image->SetFillAmount(0.5f);
         }},
        {"a dimmed button",
         [](engine::GameObject& o) { o.AddComponent<engine::Button>().SetInteractable(false); }},
        {"turned",
         [](engine::GameObject& o) {
             // The image has exactly the window's size, so the slightest turn bares the corners.
             o.transform().SetLocalRotation(glm::angleAxis(0.01f, glm::vec3(0, 0, 1)));
         }},
        {"a pixel short",
         [](engine::GameObject& o) {
             // One unit too narrow leaves a strip at the sides uncovered, though the height fits.
             o.GetComponent<engine::RectTransform>()->SetSizeDelta({1079, 1920});
         }},
        {"disabled",
         [](engine::GameObject& o) { o.GetComponent<engine::Image>()->SetEnabled(false); }},
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        engine::GameObject& back = MakeImage(std::string("Back ") + what, {1080, 1920});
        change(back);
        EXPECT_EQ(Cover(), std::nullopt);
        // Takes the image out of the list, so that the next case is judged alone.
        back.SetActive(false);
    }
    // A pressed button is darker, still opaque.
    MakeImage("Pressable", {1080, 1920}).AddComponent<engine::Button>();
    // Shows too that the fixture can still yield a cover, so the empty answers above come from the
    // changes made.
    EXPECT_TRUE(Cover());
}

}  // namespace
}  // namespace render::test
