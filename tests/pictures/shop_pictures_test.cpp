// Pictures the window draws of the screens, checked by real properties of their pixels:
// something is drawn, the tiles of a shop page show different items, the preview window
// shows the figure and she turns. Skipped where no offscreen GL context can be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/app.h"
#include "engine/core/input.h"
#include "engine/core/world.h"
#include "engine/graphics/particle_system.h"
#include "engine/net/http.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_input.h"
#include "game/run/run_services.h"
#include "game/scenes/game_scenes.h"
#include "render/frame_capture.h"
#include "render/frame_renderer.h"
#include "render/sprite_library.h"
#include "render/window.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr double kFrame = 1.0 / 60.0;

struct Region {
    int x0, y0, x1, y1;  // pixels, rows from the top
};

// Mean colour and the spread of brightness over a region.
struct Stats {
    double r = 0, g = 0, b = 0, spread = 0;
};

class PictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        render::WindowOptions options;
        options.size = {kWidth, kHeight};
        options.offscreen = true;
        std::string error;
        if (!window.Open(options, error)) GTEST_SKIP() << "no offscreen window: " << error;
        renderer.emplace(window.gl());
        ASSERT_TRUE(renderer->Init(window.flavour()));
        engine::PlayerPrefs::Use(nullptr);
        engine::Screen::SetSize(kWidth, kHeight);
        RunServices::Reset();
        engine::Http::SetResponder(
            [](const std::string&) { return engine::FakeReply::Unreachable(); });
        engine::ParticleSystem::SetSimulationEnabled(true);
    }
    void TearDown() override {
        RunServices::Reset();
        engine::Http::SetResponder({});
        engine::Input::Reset();
        engine::ParticleSystem::SetSimulationEnabled(false);
    }

    // Plays `frames` frames and draws each; returns the last one. With
    // PIROUETTE_PICTURE_DIR set, it is also saved there under `name`, to look at.
    render::Image8 Play(int frames, const std::string& name = "") {
        for (int i = 0; i < frames; ++i) {
            world.Frame(kFrame);
            renderer->Draw(world, kWidth, kHeight);
        }
        render::Image8 image = render::ReadFramebuffer(window.gl(), kWidth, kHeight);
        if (const char* dir = std::getenv("PIROUETTE_PICTURE_DIR"); dir && !name.empty())
            render::SavePng(std::filesystem::path(dir) / (name + ".png"), image);
        return image;
    }

    void Click(const std::string& name) {
        ASSERT_TRUE(world.Service<engine::UiInput>().ClickByName(name)) << name;
    }

    // Where a UI object lies in the picture.
    Region RegionOf(const std::string& name) {
        for (const engine::UiDrawItem& item : engine::CollectUiDrawList(world)) {
            if (!item.rect || item.rect->gameObject().name() != name) continue;
            engine::UiRect r = item.screen.Bounds(item.local);
            return {static_cast<int>(r.xMin()), kHeight - static_cast<int>(r.yMax()),
                    static_cast<int>(r.xMax()), kHeight - static_cast<int>(r.yMin())};
        }
        ADD_FAILURE() << name << " is not drawn";
        return {0, 0, 1, 1};
    }

    static Stats Measure(const render::Image8& image, const Region& region) {
        Stats s;
        double sum = 0, squares = 0;
        int count = 0;
        for (int y = std::max(region.y0, 0); y < std::min(region.y1, image.height); ++y)
            for (int x = std::max(region.x0, 0); x < std::min(region.x1, image.width); ++x) {
                const std::uint8_t* p =
                    &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
                s.r += p[0];
                s.g += p[1];
                s.b += p[2];
                double light = (p[0] + p[1] + p[2]) / 3.0;
                sum += light;
                squares += light * light;
                ++count;
            }
        if (count == 0) return s;
        s.r /= count;
        s.g /= count;
        s.b /= count;
        double mean = sum / count;
        s.spread = std::sqrt(std::max(squares / count - mean * mean, 0.0));
        return s;
    }

    // Mean difference per channel between two same-sized regions.
    static double Difference(const render::Image8& a, const Region& ra, const render::Image8& b,
                             const Region& rb) {
        int w = std::min(ra.x1 - ra.x0, rb.x1 - rb.x0), h = std::min(ra.y1 - ra.y0, rb.y1 - rb.y0);
        double total = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    auto at = [&](const render::Image8& image, const Region& r) {
                        return image
                            .rgba[(static_cast<std::size_t>(r.y0 + y) * image.width + (r.x0 + x)) *
                                      4 +
                                  c];
                    };
                    total += std::abs(at(a, ra) - at(b, rb));
                }
        return w > 0 && h > 0 ? total / (w * h * 3.0) : 0;
    }

    render::Window window;
    std::optional<render::FrameRenderer> renderer;
    engine::World world;
};

TEST_F(PictureTest, TheStartScreenIsDrawn) {
    GameScenes::Register(world);
    world.Boot(1);
    render::Image8 start = Play(30, "start");
    EXPECT_GT(Measure(start, {0, 0, kWidth, kHeight}).spread, 20);
    // The go button is the game's pink, not a white square.
    Stats go = Measure(start, RegionOf("GoButton"));
    EXPECT_GT(go.r, go.g + 40);
}

TEST_F(PictureTest, EachTileOfAShopPageShowsItsOwnItemAndThePreviewHerTurning) {
    GameScenes::Register(world);
    world.Boot(1);
    Play(5);
    // The start screen's buttons open the shop on the tone, hair and tutu tabs.
    const std::pair<const char*, const char*> pages[] = {
        {"SkinButton", "Tone"}, {"ShopButton", "Hair"}, {"TutuButton", "Tutu"}};
    for (auto [page, slot] : pages) {
        SCOPED_TRACE(page);
        Click(page);
        render::Image8 shown = Play(20, page);
        std::vector<Region> tiles;
        for (int id = 0; id < 4; ++id)
            tiles.push_back(RegionOf(std::string(slot) + "Item" + std::to_string(id) + "Picture"));
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            EXPECT_GT(Measure(shown, tiles[i]).spread, 8) << "tile " << i << " is flat";
            for (std::size_t j = i + 1; j < tiles.size(); ++j)
                // The two lightest skin tones are near each other by design.
                EXPECT_GT(Difference(shown, tiles[i], shown, tiles[j]), 2.5)
                    << "tiles " << i << " and " << j << " look the same";
        }

        Region preview = RegionOf("PreviewPicture");
        EXPECT_GT(Measure(shown, preview).spread, 15) << "the preview window is empty";
        render::Image8 later = Play(45);
        EXPECT_GT(Difference(shown, preview, later, preview), 0.5) << "the figure stands still";
        Click("ShopBackButton");
        Play(2);
    }
}

TEST_F(PictureTest, ATileKeepsOnlyTheTexelsItsSizeOnScreenReadsAndLooksTheSame) {
    GameScenes::Register(world);
    world.Boot(1);
    Play(5);
    Click("ShopButton");
    // The page opens with nothing drawn, so both renderers below draw its tiles from the
    // figure in one pose.
    for (int i = 0; i < 3; ++i) world.Frame(kFrame);
    auto texels = [](render::FrameRenderer& drawer) {
        const render::SpriteLook* look = drawer.sprites().Find("item_Hair_0");
        return look && look->texture ? look->texture->width() : 0;
    };

    // Drawn at 256 and shown at 88 pixels, a tile keeps its level of 128 and those below.
    renderer->Draw(world, kWidth, kHeight);
    render::Image8 half = render::ReadFramebuffer(window.gl(), kWidth, kHeight);
    EXPECT_EQ(texels(*renderer), 128);
    // Not shown a while, it stays as it was kept.
    auto* image = world.Find("HairItem0Picture")->GetComponent<engine::Image>();
    image->SetEnabled(false);
    renderer->Draw(world, kWidth, kHeight);
    EXPECT_EQ(texels(*renderer), 128);
    image->SetEnabled(true);

    // Shown first on a window twice the size, it keeps every level; back at the first size,
    // it draws what the half one did.
    render::FrameRenderer other(window.gl());
    ASSERT_TRUE(other.Init(window.flavour()));
    engine::Screen::SetSize(kWidth * 2, kHeight * 2);
    other.Draw(world, kWidth * 2, kHeight * 2);
    EXPECT_EQ(texels(other), 256);
    engine::Screen::SetSize(kWidth, kHeight);
    other.Draw(world, kWidth, kHeight);
    render::Image8 whole = render::ReadFramebuffer(window.gl(), kWidth, kHeight);
    for (int id = 0; id < 4; ++id) {
        Region tile = RegionOf("HairItem" + std::to_string(id) + "Picture");
        EXPECT_LT(Difference(half, tile, whole, tile), 0.05) << "tile " << id;
    }

    // Shown larger later, a tile kept small is drawn again with every level.
    engine::Screen::SetSize(kWidth * 2, kHeight * 2);
    renderer->Draw(world, kWidth * 2, kHeight * 2);
    EXPECT_EQ(texels(*renderer), 256);
    engine::Screen::SetSize(kWidth, kHeight);
}

}  // namespace
