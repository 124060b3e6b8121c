// Numbered tile rows: "x1".."xN" laid out from half a step in, coloured from the start to
// the end colour, built once for a given count.
#include "game/run/color_blend.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/text_mesh.h"

namespace track_test {
namespace {

using engine::Color;
using engine::Vector3;

// Without the level director's headers: their UI text and the tiles' 3D text do not mix.
class ColorBlendTest : public ::testing::Test {
  protected:
    // Builds a ColorBlend row in a bare world and inspects the children that Create puts under it.
    // The constructor makes a template tile with a renderer and a text label and hands it to the
    // row; tests change the count, offset or colours where they need to, call Create, and read
    // position, label and material from the children.
    ColorBlendTest() {
        tileMaterial = std::make_shared<engine::Material>("Tile", Color::gray());
        engine::GameObject& tile = world.CreateTemplate("Tile");
        tile.AddComponent<engine::MeshRenderer>(tileMaterial);
        engine::GameObject& label = world.CreateGameObject("Label", &tile.transform());
        label.AddComponent<engine::TextMesh>("?");
        blend = &world.CreateGameObject("Row").AddComponent<ColorBlend>();
        blend->tile = &tile;
    }
    // Child order stands for tile order: child 0 is the tile labelled x1.
    engine::GameObject& Tile(int i) const { return blend->transform().GetChild(i)->gameObject(); }
    static Color ColorOf(const engine::GameObject& tile) {
        return tile.GetComponent<engine::MeshRenderer>()->sharedMaterial()->color;
    }
    // Declared before the world, so it is destroyed after it and still catches what is logged
    // during shutdown.
    engine::LogCapture log;
    engine::World world;
    std::shared_ptr<engine::Material> tileMaterial;
    ColorBlend* blend = nullptr;
};

TEST_F(ColorBlendTest, FiveTilesStepTwoApartFromWhiteToRed) {
    blend->offset = {0, 0, 2};
    blend->Create();
    ASSERT_EQ(blend->transform().childCount(), 5);
    const Color middle = Color::Lerp(Color::white(), Color::red(), 0.5f);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        engine::GameObject& tile = Tile(i);
        // With a step of 2 the first tile lies at z = 1, half a step in, and the fifth at 1 + 2 *
        // 4 = 9.
        EXPECT_EQ(tile.transform().localPosition(), Vector3(0, -0.5f, 1 + 2.0f * i));
        EXPECT_EQ(tile.GetComponentInChildren<engine::TextMesh>()->text,
                  "x" + std::to_string(i + 1));
    }
    EXPECT_EQ(ColorOf(Tile(0)), Color::white());
    // Five tiles have four steps between them, so tile 2 is at 2 / 4 = 0.5 of the blend and the
    // last one reaches the end colour exactly.
    EXPECT_EQ(ColorOf(Tile(2)), middle);
    EXPECT_EQ(ColorOf(Tile(4)), Color::red());
    // Each tile has a material of its own; the template's is untouched.
    EXPECT_NE(Tile(0).GetComponent<engine::MeshRenderer>()->sharedMaterial(),
              Tile(1).GetComponent<engine::MeshRenderer>()->sharedMaterial());
    EXPECT_EQ(tileMaterial->color, Color::gray());
}

TEST_F(ColorBlendTest, CreatingTwiceWithTheSameCountBuildsOnceAndANewCountRebuilds) {
    blend->Create();
    engine::Ref<engine::GameObject> first = Tile(0);
    blend->Create();
    EXPECT_EQ(blend->transform().childCount(), 5);
    // Child 0 is still the same object, so the second call kept the row and did not swap it for an
    // equal one.
    EXPECT_EQ(first.get(), &Tile(0));

    blend->count = 3;
    blend->Create();
    EXPECT_FALSE(first) << "old tiles go at once";
    // Old tiles that lingered until the end of the frame would make this 5 + 3 = 8.
    ASSERT_EQ(blend->transform().childCount(), 3);
    EXPECT_EQ(Tile(2).GetComponentInChildren<engine::TextMesh>()->text, "x3");
    EXPECT_EQ(ColorOf(Tile(2)), Color::red());
}

TEST_F(ColorBlendTest, SingleTileTakesTheStartColour) {
    // A single tile has no steps to spread the colours over, as count - 1 is 0, so it must come
    // out as the plain start colour.
    blend->count = 1;
    blend->startColor = Color::blue();
    blend->Create();
    ASSERT_EQ(blend->transform().childCount(), 1);
    EXPECT_EQ(ColorOf(Tile(0)), Color::blue());
}

TEST_F(ColorBlendTest, DeleteClearsEveryChildAtOnce) {
    blend->Create();
    blend->Delete();
    EXPECT_EQ(blend->transform().childCount(), 0);
    // m_childCount keeps the number from the last build even when the row is empty, so it does not
    // tell whether tiles exist.
    EXPECT_EQ(blend->m_childCount, 5);
}

}  // namespace
}  // namespace track_test
