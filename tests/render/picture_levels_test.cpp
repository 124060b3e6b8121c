/*
 * Checks which mipmap levels of a picture can go unread, given the size it is drawn at. ShownSizes
 * takes the sizes from a frame's UI draw list, and UnreadLevels turns a size into a number of
 * levels. The two are tested apart: the first on a small world laid out for each test, the second
 * on a table of numbers.
 */
#include "render/picture_levels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/app.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace render::test {
namespace {

TEST(UnreadLevelsTest, LeavesOutOnlyLevelsLargerThanTheDrawEachWay) {
    struct Case {
        glm::ivec2 texels;
        glm::vec2 shown;
        // How many of the largest levels are left out, which is also the index of the first one
        // kept.
        int unread;
    };
    const float inf = INFINITY;
    for (const Case& c : {
             // Level 1 is 128 x 128 and still holds 88 x 88, while level 2 at 64 x 64 would have
             // to be stretched.
             Case{{256, 256}, {88, 88}, 1},    // a shop tile on a phone
             Case{{256, 256}, {128, 128}, 1},  // level 1 drawn one to one
             Case{{256, 256}, {129, 60}, 0},   // one way larger than level 1
             Case{{256, 256}, {60, 60}, 2},
             Case{{256, 256}, {0, 0}, 8},      // down to one texel
             Case{{256, 256}, {inf, inf}, 0},  // turned: nothing is left out
             Case{{448, 512}, {100, 100}, 2},  // 112 x 128 is the smallest that holds it
             Case{{1, 1}, {0.5f, 0.5f}, 0},
         })
        EXPECT_EQ(UnreadLevels(c.texels, c.shown), c.unread)
            << c.texels.x << "x" << c.texels.y << " shown at " << c.shown.x << "x" << c.shown.y;
}

class ShownSizesTest : public ::testing::Test {
  protected:
    // At this screen size a canvas with its default settings draws one unit as one pixel, so the
    // sizes below read as pixels.
    ShownSizesTest() {
        engine::Screen::SetSize(1080, 1920);
        canvas.AddComponent<engine::Canvas>();
    }

    engine::GameObject& MakeImage(const std::string& sprite, engine::GameObject& parent,
                                  engine::Vector2 size) {
        engine::GameObject& object = world.CreateGameObject(sprite, &parent.transform());
        object.AddComponent<engine::RectTransform>().SetSizeDelta(size);
        object.AddComponent<engine::Image>().SetSprite(sprite);
        return object;
    }

    // The answers stand in the order of `sprites`, with nothing for a sprite that no image draws.
    // Running a frame first lets a test change the world between calls.
    std::vector<std::optional<PictureShown>> Shown(const std::vector<std::string_view>& sprites) {
        world.Frame(1.0 / 60);
        return ShownSizes(engine::CollectUiDrawList(world), sprites);
    }

    engine::World world;
    // Made from `world`, so it must be declared after it.
    engine::GameObject& canvas = world.CreateGameObject("Canvas");
};

TEST_F(ShownSizesTest, EachPictureAtTheLargestSizeAnyOfItsImagesDraws) {
    MakeImage("tile", canvas, {200, 100});
    engine::GameObject& card = MakeImage("tile", canvas, {150, 300});
    MakeImage("other", canvas, {40, 40});
    auto shown = Shown({"tile", "never_drawn"});
    ASSERT_EQ(shown.size(), 2u);
    ASSERT_TRUE(shown[0]);
    // The larger of each side on its own: 200 from the first image and 300 from the second, though
    // neither is 200 x 300.
    EXPECT_EQ(shown[0]->pixels, glm::vec2(200, 300));
    EXPECT_FALSE(shown[0]->scaled);
    EXPECT_FALSE(shown[1]);

    // Scaled on its way in: its size now is no guide to its size later.
    card.transform().SetLocalScale({0.5f, 0.5f, 1});
    shown = Shown({"tile"});
    // The card now draws at 75 x 150, so the width still comes from the first image and the height
    // from the card. One scaled image is enough to mark the picture as scaled.
    EXPECT_EQ(shown[0]->pixels, glm::vec2(200, 150));
    EXPECT_TRUE(shown[0]->scaled);

    // Turned, it counts as drawn at every size.
    card.transform().SetLocalScale({1, 1, 1});
    card.transform().SetLocalRotation(glm::angleAxis(0.3f, glm::vec3(0, 0, 1)));
    shown = Shown({"tile"});
    // An infinite size makes UnreadLevels leave nothing out.
    EXPECT_TRUE(std::isinf(shown[0]->pixels.x));
}

TEST_F(ShownSizesTest, ACanvasScaledToTheScreenIsNoScaleOfThePicture) {
    // Twice the screen each way, so the canvas draws at half size and 176 units become 88 pixels.
    // The size must include that factor while `scaled` stays false.
    canvas.GetComponent<engine::Canvas>()->SetReferenceResolution({2160, 3840});
    engine::GameObject& page = world.CreateGameObject("Page", &canvas.transform());
    page.AddComponent<engine::RectTransform>().SetSizeDelta({1000, 1000});
    MakeImage("tile", page, {176, 176});
    auto shown = Shown({"tile"});
    ASSERT_TRUE(shown[0]);
    EXPECT_FALSE(shown[0]->scaled);
    EXPECT_FLOAT_EQ(shown[0]->pixels.x, 88);
}

}  // namespace
}  // namespace render::test
