// The preview figure and the player's dancer dressed from the wardrobe.
#include "game/shop/preview_window.h"

#include "game/scenes/dancer_figure.h"
#include "rewards_fixture.h"

namespace rewards_test {
namespace {

// Checks that a selection made through the ShopManager reaches the PreviewWindow's figure and,
// where it should, the player's own dancer. Both are dressed through a CharacterElements, so the
// tests compare piece visibility, materials and colours on figureElements with those on
// player->elements. Preview() must run before either pointer is used. Whatever the wardrobe should
// be wearing at the first showing has to be set before that call, because the frame inside it
// dresses the figure.
class PreviewWindowTest : public RewardsTest {
  protected:
    PreviewWindow& Preview() {
        engine::GameObject& playerObject = world.CreateGameObject("Player");
        player = &AddPlayerDancer(playerObject);
        engine::GameObject& holder = world.CreateGameObject("PreviewWindow");
        // Kept inactive while the rig and the shop's link are filled in, so the component's
        // start-up hooks do not run until both are set.
        holder.SetActive(false);
        DancerFigureOptions options;
        options.name = "PreviewDancer";
        DancerFigure figure = BuildDancerFigure(&holder.transform(), options);
        figureElements = figure.elements;
        auto& preview = holder.AddComponent<PreviewWindow>();
        preview.rig = &figure.elements->transform();
        shop->previewWindow = &preview;
        holder.SetActive(true);
        Frames(1);
        return preview;
    }
    static bool Shown(const CharacterElements::Pieces& pieces, int id) {
        return pieces[static_cast<std::size_t>(id)]->activeSelf();
    }
    // Created by the member initializer, after the base constructor has built the world, so a test
    // can set worn items before calling Preview().
    ShopManager* shop = &Wardrobe();
    PlayerController* player = nullptr;
    CharacterElements* figureElements = nullptr;
};

TEST_F(PreviewWindowTest, DressesThePreviewInTheWornItemsWhenFirstShown) {
    // Slot order is tone, hair, body, tutu, acce: tone 2, hair 1, body 3, tutu 4, acce 2.
    shop->currentIndexs = {2, 1, 3, 4, 2};
    PreviewWindow& preview = Preview();
    // Only rig was assigned, so the preview must have found the CharacterElements from it.
    EXPECT_EQ(preview.elements.get(), figureElements);
    EXPECT_EQ(preview.currentHair, 1);
    EXPECT_TRUE(Shown(figureElements->hair, 1));
    EXPECT_FALSE(Shown(figureElements->hair, 0));
    EXPECT_TRUE(Shown(figureElements->body, 3));
    EXPECT_TRUE(Shown(figureElements->acce, 2));
    EXPECT_EQ(figureElements->tutuMat->mainTexture, figureElements->tutu[4]);
    EXPECT_EQ(figureElements->skinTone->color, figureElements->skinColor[2]);
}

TEST_F(PreviewWindowTest, LookingSwapsThePreviewPieceOnly) {
    PreviewWindow& preview = Preview();
    // With false as the last argument only the preview changes and the dancer keeps hair 0; the
    // tests below pass true and the dancer changes too.
    shop->OnItemSelect(ItemType::Hair, 5, false);
    EXPECT_TRUE(Shown(figureElements->hair, 5));
    EXPECT_FALSE(Shown(figureElements->hair, 0));
    EXPECT_EQ(preview.currentHair, 5);
    EXPECT_TRUE(Shown(player->elements->hair, 0));
    EXPECT_FALSE(Shown(player->elements->hair, 5));
}

TEST_F(PreviewWindowTest, ChoosingAToneRecoloursPreviewAndDancerAtOnce) {
    Preview();
    shop->OnItemSelect(ItemType::Tone, 3, true);
    EXPECT_EQ(figureElements->skinTone->color, figureElements->skinColor[3]);
    EXPECT_EQ(player->elements->skinTone->color, player->elements->skinColor[3]);
}

TEST_F(PreviewWindowTest, AnOwnedTutuDressesTheDancerAndItsParticles) {
    Preview();
    shop->OnItemSelect(ItemType::Tutu, 2, true);
    EXPECT_EQ(player->elements->tutuMat->mainTexture, player->elements->tutu[2]);
    ASSERT_TRUE(player->tutuParticle);
    EXPECT_EQ(player->tutuParticle->startColor, player->elements->tutuColor[2]);
    shop->OnItemSelect(ItemType::Acce, 3, true);
    EXPECT_TRUE(Shown(player->elements->acce, 3));
    EXPECT_FALSE(Shown(player->elements->acce, 0));
}

TEST_F(PreviewWindowTest, PageOfAnItemIsMeasuredAgainstTheNormalList) {
    PreviewWindow& preview = Preview();
    const int hairNormal = static_cast<int>(figureElements->hair_N.size());
    const int tutuNormal = static_cast<int>(figureElements->tutu_N.size());
    // The normal list's size is the first id past it, so it lands on page 1, while size - 1 is the
    // last normal id and stays on page 0. Slot 0 gives page 0 here even for id 4.
    EXPECT_EQ(preview.GetTabIndex(1, hairNormal), 1);
    EXPECT_EQ(preview.GetTabIndex(1, hairNormal - 1), 0);
    EXPECT_EQ(preview.GetTabIndex(1, 0), 0);
    EXPECT_EQ(preview.GetTabIndex(3, tutuNormal), 1);
    EXPECT_EQ(preview.GetTabIndex(0, 4), 0);
}

}  // namespace
}  // namespace rewards_test
