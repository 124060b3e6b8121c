/*
 * Checks the triangles built from a UI draw list: where they lie, in which order, with which
 * colour, texture and mode. Most tests place images under one canvas, call Build, which runs a
 * frame and fills a new mesh, and then look at the vertices and batches. The font, sprite library
 * and log live as long as the fixture, so what one Build leaves in them is there for the next.
 * Positions are screen pixels with y growing upwards.
 */
#include "render/ui_mesh_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "render/sprite_art.h"
#include "tests/render/fake_font.h"

namespace render::test {
namespace {

// Starts inside out, so the first point sets all four sides. With no points it stays that way.
struct Extent {
    float xMin = 1e9f, yMin = 1e9f, xMax = -1e9f, yMax = -1e9f;
};

// The box round `count` vertices starting at `first`. The range isn't checked, so tests that rely
// on a certain number of vertices should assert it first.
Extent Bounds(const SpriteMesh& mesh, std::size_t first, std::size_t count) {
    Extent e;
    for (std::size_t i = first; i < first + count; ++i) {
        glm::vec3 p = mesh.vertices()[i].position;
        e.xMin = std::min(e.xMin, p.x);
        e.yMin = std::min(e.yMin, p.y);
        e.xMax = std::max(e.xMax, p.x);
        e.yMax = std::max(e.yMax, p.y);
    }
    return e;
}

class UiMeshBuilderTest : public ::testing::Test {
  protected:
    UiMeshBuilderTest() {
        engine::Screen::SetSize(1080, 1920);
        canvas.AddComponent<engine::Canvas>();
    }
    // The screen size is global and one test changes it, so it is put back for whatever runs next.
    ~UiMeshBuilderTest() override { engine::Screen::SetSize(1080, 1920); }

    // With the default placement the image is centred on its parent, so 200 x 100 under the canvas
    // lies around (540, 960).
    engine::GameObject& MakeImage(std::string name, engine::GameObject& parent,
                                  engine::Color color = engine::Color::white(),
                                  engine::Vector2 size = {200, 100}) {
        engine::GameObject& object = world.CreateGameObject(std::move(name), &parent.transform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta(size);
        object.AddComponent<engine::Image>().SetColor(color);
        return object;
    }

    // Each call starts with an empty mesh, so vertex counts never add up across calls.
    SpriteMesh Build() {
        world.Frame(1.0 / 60);
        SpriteMesh mesh;
        BuildUiMesh(engine::CollectUiDrawList(world), font, sprites, mesh);
        return mesh;
    }

    engine::LogCapture log;
    engine::World world;
    engine::GameObject& canvas = world.CreateGameObject("Canvas");
    FakeFont font;
    SpriteLibrary sprites;
};

TEST_F(UiMeshBuilderTest, AnImageIsAQuadOverItsRectangleInScreenPixels) {
    MakeImage("Panel", canvas, engine::Color::red());
    SpriteMesh mesh = Build();
    // Two triangles of three vertices. Asserted, since the bounds below read all six.
    ASSERT_EQ(mesh.vertices().size(), 6u);
    Extent e = Bounds(mesh, 0, 6);
    // 540 less and plus 100 across, 960 less and plus 50 up.
    EXPECT_FLOAT_EQ(e.xMin, 440);
    EXPECT_FLOAT_EQ(e.xMax, 640);
    EXPECT_FLOAT_EQ(e.yMin, 910);
    EXPECT_FLOAT_EQ(e.yMax, 1010);
    EXPECT_EQ(mesh.vertices()[0].color, glm::vec4(1, 0, 0, 1));
    // A plain rectangle samples the atlas's white patch.
    ASSERT_EQ(mesh.batches().size(), 1u);
    // No texture of its own means that the batch reads the font atlas.
    EXPECT_EQ(mesh.batches()[0].texture, nullptr);
    engine::UiRect white = font.whiteUv();
    EXPECT_GE(mesh.vertices()[0].uv.x, white.xMin());
    EXPECT_LE(mesh.vertices()[0].uv.x, white.xMax());
}

TEST_F(UiMeshBuilderTest, TheCanvasScalesToTheScreen) {
    // Half the usual screen each way, so 200 x 100 draws as 100 x 50 around x = 270: 220 to 320.
    engine::Screen::SetSize(540, 960);
    MakeImage("Panel", canvas);
    Extent e = Bounds(Build(), 0, 6);
    EXPECT_FLOAT_EQ(e.xMin, 220);
    EXPECT_FLOAT_EQ(e.xMax, 320);
    EXPECT_FLOAT_EQ(e.yMax - e.yMin, 50);
}

TEST_F(UiMeshBuilderTest, LaterSiblingsDrawOverEarlierOnes) {
    MakeImage("Back", canvas, engine::Color::red());
    engine::GameObject& front = MakeImage("Front", canvas, engine::Color::blue());
    SpriteMesh before = Build();
    ASSERT_EQ(before.vertices().size(), 12u);
    EXPECT_EQ(before.vertices()[0].color, glm::vec4(1, 0, 0, 1));
    // The first image owns vertices 0 to 5 and the second 6 to 11; order in the mesh is the order
    // of drawing.
    EXPECT_EQ(before.vertices()[6].color, glm::vec4(0, 0, 1, 1));
    front.transform().SetAsFirstSibling();
    SpriteMesh after = Build();
    EXPECT_EQ(after.vertices()[0].color, glm::vec4(0, 0, 1, 1));
}

TEST_F(UiMeshBuilderTest, ScaleZeroHidesAnObjectAndWhatIsUnderIt) {
    engine::GameObject& panel = MakeImage("Panel", canvas);
    MakeImage("Badge", panel);
    MakeImage("Other", canvas);
    // Three images of six vertices. Once the panel is scaled to nothing its badge goes with it,
    // which leaves the six of the other image.
    EXPECT_EQ(Build().vertices().size(), 18u);
    panel.transform().SetLocalScale({0, 0, 1});
    EXPECT_EQ(Build().vertices().size(), 6u);
}

TEST_F(UiMeshBuilderTest, ClearAndInactiveImagesDrawNothing) {
    MakeImage("Clear", canvas, engine::Color::clear());
    MakeImage("Inactive", canvas).SetActive(false);
    MakeImage("Disabled", canvas).GetComponent<engine::Image>()->SetEnabled(false);
    // Holds for the canvas as well: it is in the world but adds no vertices.
    EXPECT_TRUE(Build().empty());
}

TEST_F(UiMeshBuilderTest, AFilledImageShowsItsFilledPart) {
    auto& image = *MakeImage("Bar", canvas).GetComponent<engine::Image>();
    image.SetType(engine::ImageType::Filled);
    image.SetFillMethod(engine::FillMethod::Horizontal);
    image.SetFillAmount(0.25f);
    Extent e = Bounds(Build(), 0, 6);
    EXPECT_FLOAT_EQ(e.xMin, 440);
    // A quarter of 200 is 50, counted from the left side at 440. The quad itself gets narrower, so
    // the bounds show the fill.
    EXPECT_FLOAT_EQ(e.xMax, 490);
    image.SetFillAmount(0);
    EXPECT_TRUE(Build().empty());
}

TEST_F(UiMeshBuilderTest, SpritesDrawTheirPictureAndUnknownOnesAPlainRectangle) {
    auto& coin = *MakeImage("Coin", canvas).GetComponent<engine::Image>();
    coin.SetSprite("coin");
    auto& odd = *MakeImage("Odd", canvas).GetComponent<engine::Image>();
    odd.SetSprite("no_such_sprite");
    SpriteMesh mesh = Build();
    auto batches = mesh.batches();
    // The texture changes between the two images, so they can't share a batch.
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].texture, sprites.Find("coin")->texture);
    EXPECT_EQ(batches[1].texture, nullptr);
    EXPECT_EQ(batches[1].count, 6u);
    // A second build with the unknown sprite still in place: the library must warn once, not once
    // a frame.
    Build();
    int warnings = static_cast<int>(std::count_if(
        log.lines().begin(), log.lines().end(),
        [](const auto& line) { return line.text.find("no_such_sprite") != std::string::npos; }));
    EXPECT_EQ(warnings, 1);
}

TEST_F(UiMeshBuilderTest, PreserveAspectKeepsASquarePictureSquare) {
    auto& coin = *MakeImage("Coin", canvas).GetComponent<engine::Image>();
    coin.SetSprite("coin");
    coin.SetPreserveAspect(true);
    Extent e = Bounds(Build(), 0, 6);
    // The square picture takes the shorter side of the 200 x 100 rectangle and stays centred in
    // it, from 490 to 590.
    EXPECT_FLOAT_EQ(e.xMax - e.xMin, 100);
    EXPECT_FLOAT_EQ(e.yMax - e.yMin, 100);
    EXPECT_FLOAT_EQ((e.xMin + e.xMax) / 2, 540);
}

TEST_F(UiMeshBuilderTest, TextLettersSitInsideTheirRectangleAfterTheImage) {
    engine::GameObject& label = MakeImage("Label", canvas, engine::Color::black(), {400, 100});
    auto& text = label.AddComponent<engine::Text>();
    text.SetText("Go<sprite=0>");
    text.SetFontSize(40);
    text.SetColor(engine::Color::yellow());
    SpriteMesh mesh = Build();
    // Six for the image, then six each for "G", "o" and the sprite tag, which counts as one
    // letter.
    ASSERT_EQ(mesh.vertices().size(), 6u + 3 * 6u);
    EXPECT_EQ(mesh.vertices()[0].color, glm::vec4(0, 0, 0, 1));
    Extent letters = Bounds(mesh, 6, 18);
    // The rectangle is 400 x 100 around (540, 960): 340 to 740 across and 910 to 1010 up.
    EXPECT_GT(letters.xMin, 340);
    EXPECT_LT(letters.xMax, 740);
    EXPECT_GT(letters.yMin, 910);
    EXPECT_LT(letters.yMax, 1010);
    // Centred: as much room on the left as on the right, near enough.
    EXPECT_NEAR(letters.xMin - 340, 740 - letters.xMax, 6);
}

// Light rays fade out before the edge of their picture: drawn larger than its texels, the
// picture is a polygon round their circle, read without mipmaps; drawn smaller, the square.
TEST_F(UiMeshBuilderTest, ARoundPictureDrawnLargeLeavesItsClearCornersOut) {
    auto rays = std::make_shared<engine::Texture>(64, 64, engine::Color::clear());
    DrawRays(*rays, 0, 0, 64);
    SpriteLook look;
    look.texture = rays;
    // How far from the centre the picture still has something to show, where 1 is the middle of a
    // side. The polygon is cut to this.
    look.reach = RoundReach(*rays);
    EXPECT_GT(look.reach, 0.85f);
    EXPECT_LT(look.reach, 1);
    sprites.Define("rays", look);
    auto& image = *MakeImage("Rays", canvas, engine::Color::white(), {400, 400})
                       .GetComponent<engine::Image>();
    image.SetSprite("rays");
    SpriteMesh large = Build();
    ASSERT_EQ(large.batches().size(), 1u);
    // 64 texels over 400 pixels is more than six pixels a texel.
    EXPECT_TRUE(large.batches()[0].magnified);
    EXPECT_EQ(large.vertices().size(), 16u * 3);
    Extent e = Bounds(large, 0, large.vertices().size());
    EXPECT_GE(e.xMin, 340 - 1e-3f);
    EXPECT_LE(e.xMax, 740 + 1e-3f);

    // Now 64 texels share 40 pixels, so mipmaps are needed again and the plain quad comes back.
    image.GetComponent<engine::RectTransform>()->SetSizeDelta({40, 40});
    SpriteMesh small = Build();
    EXPECT_FALSE(small.batches()[0].magnified);
    EXPECT_EQ(small.vertices().size(), 6u);
}

TEST(RoundReach, ADiscTouchingItsSidesReachesThemAndADotInTheMiddleLittle) {
    engine::Texture disc(32, 32, engine::Color::clear());
    DrawDisc(disc, 0, 0, 32);
    // At 1 or more there are no clear corners to gain from, and RoundFillShape gives no polygon
    // for 1.
    EXPECT_GE(RoundReach(disc), 1);
    engine::Texture dot(32, 32, engine::Color::clear());
    dot.SetPixel(16, 16, engine::Color::white());
    // The texel's centre is half a texel off the middle each way, sqrt(0.5) = 0.707 away. Adding a
    // texel's diagonal of 1.414 and dividing by the half width of 16 gives 0.133.
    EXPECT_NEAR(RoundReach(dot), (std::sqrt(0.5f) + std::sqrt(2.0f)) / 16, 1e-4f);
    // A texture that isn't square gets 0, even when it is opaque throughout.
    EXPECT_EQ(RoundReach(engine::Texture(32, 16, engine::Color::white())), 0);
}

struct ModeArea {
    // Indexed by the mode's number, so it needs a slot for every mode a vertex can carry.
    float of[5] = {0, 0, 0, 0, 0};  // by SpriteMode
};

// Sums half the cross product of two sides for each triangle, under the mode of its first vertex.
// The winding doesn't matter, and areas that overlap are counted each time, so a shadow under a
// face adds to the total.
ModeArea AreaByMode(const SpriteMesh& mesh) {
    ModeArea area;
    const auto& v = mesh.vertices();
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        glm::vec3 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        area.of[static_cast<int>(v[i].mode)] +=
            std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// A rounded shape's face is the distance field only near its edge; its inside is colour
// alone, shaded as the shader would, and an opaque face's shadow leaves that inside out.
TEST_F(UiMeshBuilderTest, AnOpaqueShapesInsideIsPlainColourOverNoShadow) {
    ShapeStyle style;
    style.radius = 20;
    style.shadow = 10;
    style.gradient = 0.2f;
    SpriteLook look;
    look.shape = style;
    sprites.Define("button", look);
    auto& image = *MakeImage("Button", canvas, engine::Color::red(), {300, 100})
                       .GetComponent<engine::Image>();
    image.SetSprite("button");
    SpriteMesh mesh = Build();
    ModeArea opaque = AreaByMode(mesh);
    auto mode = [](SpriteMode m) { return static_cast<int>(m); };
    // The two modes together must make up the face exactly: a gap between edge and inside would
    // lower the sum and an overlap would raise it.
    float face = opaque.of[mode(SpriteMode::Shape)] + opaque.of[mode(SpriteMode::Solid)];
    EXPECT_NEAR(face, 300 * 100, 1);
    EXPECT_GT(opaque.of[mode(SpriteMode::Solid)], 0.8f * 300 * 100);
    for (const SpriteVertex& v : mesh.vertices()) {
        if (v.mode != static_cast<float>(SpriteMode::Solid)) continue;
        // Runs from -1 at the bottom to 1 at the top, as half the height is 50. With a gradient of
        // 0.2 the red goes from 0.8 to 1.2, so it may pass 1 and must not be clamped in the
        // vertex.
        float up = (v.position.y - 960) / 50;  // the button is centred on the 1080 x 1920 screen
        EXPECT_NEAR(v.color.r, 1 + 0.2f * up, 1e-4f);
        EXPECT_EQ(v.color.a, 1);
    }

    // See-through, the whole shadow shows under it (its darkest middle as plain colour
    // too) and the face's inside is blended.
    image.SetColor({1, 0, 0, 0.5f});
    ModeArea clear = AreaByMode(Build());
    // Solid is kept for opaque insides, so at half alpha none may be left.
    EXPECT_EQ(clear.of[mode(SpriteMode::Solid)], 0);
    float all = 0;
    for (float a : clear.of) all += a;
    // 315.2 x 115.2 is about 36311, which with the face's 30000 makes some 66311 in all. A shadow
    // with a hole in it would fall far short.
    float shadowQuad = (300 + 2 * 7.6f) * (100 + 2 * 7.6f);  // 2/3 of the 10 of blur, a pixel
    EXPECT_NEAR(all, 300 * 100 + shadowQuad, 2);
    // Flat now holds the face's inside, as large as the Solid area was before, and the middle of
    // the shadow on top of that.
    EXPECT_GT(clear.of[mode(SpriteMode::Flat)], opaque.of[mode(SpriteMode::Solid)] + 1000);
}

}  // namespace
}  // namespace render::test
