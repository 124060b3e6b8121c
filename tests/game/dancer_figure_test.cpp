// The dancer figure: rig and tutu with their animators, and a full wardrobe of pieces.
#include "game/scenes/dancer_figure.h"

#include <gtest/gtest.h>

#include <set>

#include "dancer_fixture.h"
#include "game/run/base_class.h"

namespace dancer_test {
namespace {

// Builds dancers with BuildDancerFigure and AddPlayerDancer and checks the parts they return, from
// catalogue lists and animator states to materials, effects and layers. No frames are run, so the
// checks see what the builders themselves leave behind. DressFigure is applied to finished figures
// to show that they can be dressed again and independently. WornItems is filled in the order skin,
// hair, body, tutu, accessory, and the expected indices rely on that order.
class DancerFigureTest : public DancerTest {};

TEST_F(DancerFigureTest, EverySlotOffersFourNormalAndTwoPremiumItems) {
    DancerFigure figure = BuildDancerFigure(nullptr);
    const CharacterElements& e = *figure.elements;
    EXPECT_EQ(e.skinColor.size(), 5u);
    EXPECT_GE(e.hair_N.size(), 4u);
    EXPECT_GE(e.hair_P.size(), 2u);
    EXPECT_GE(e.body_N.size(), 4u);
    EXPECT_GE(e.body_P.size(), 2u);
    EXPECT_GE(e.tutu_N.size(), 4u);
    EXPECT_GE(e.tutu_P.size(), 2u);
    EXPECT_GE(e.acce_N.size(), 4u);
    EXPECT_GE(e.acce_P.size(), 2u);
    // The colours are held to the length of the joined tutu list, so a new tutu, normal or
    // premium, needs a colour as well.
    EXPECT_EQ(e.tutuColor.size(), e.tutu.size());
    for (ItemType type : {ItemType::Hair, ItemType::Body, ItemType::Tutu, ItemType::Acce}) {
        // The lists above may hold more than four and two pieces, but the catalogue sizes are
        // pinned to exactly these numbers.
        FigureCatalogueSize size = FigureCatalogue(type);
        EXPECT_EQ(size.normal, 4);
        EXPECT_EQ(size.premium, 2);
    }
    EXPECT_EQ(FigureCatalogue(ItemType::Tone).normal, 5);

    // Undressed until the dressing code shows the worn pieces; every piece is distinct.
    std::set<engine::GameObject*> pieces;
    for (const auto* list : {&e.hair, &e.body, &e.acce})
        for (const auto& piece : *list) {
            ASSERT_TRUE(piece);
            EXPECT_FALSE(piece->activeSelf()) << piece->name();
            pieces.insert(piece.get());
        }
    // A set drops duplicates, so the sizes agree just when no object serves twice, either within a
    // slot or across slots.
    EXPECT_EQ(pieces.size(), e.hair.size() + e.body.size() + e.acce.size());
    std::set<engine::Texture*> patterns;
    for (const auto& pattern : e.tutu) patterns.insert(pattern.get());
    // Patterns are told apart by address: two entries sharing one texture fail, while two textures
    // with equal pixels would pass.
    EXPECT_EQ(patterns.size(), e.tutu.size());
}

TEST_F(DancerFigureTest, AnimatorsKnowEveryStateTheDancersAskFor) {
    DancerFigure figure = BuildDancerFigure(nullptr);
    ASSERT_NE(figure.rigAnim, nullptr);
    ASSERT_NE(figure.tutuAnim, nullptr);
    EXPECT_EQ(figure.rig->gameObject().GetComponent<engine::Animator>(), figure.rigAnim);
    EXPECT_EQ(figure.tutu->gameObject().GetComponentInChildren<engine::Animator>(true),
              figure.tutuAnim);
    for (const std::string* state :
         {&BaseClass::SPIN_1, &BaseClass::SPIN_2, &BaseClass::SPIN_3, &BaseClass::WALK,
          &BaseClass::IDLE, &BaseClass::KICK_LEFT, &BaseClass::KICK_RIGHT, &BaseClass::KICK_DOUBLE,
          &BaseClass::HIT, &BaseClass::FALL, &BaseClass::JUMP}) {
        EXPECT_TRUE(figure.rigAnim->HasState(*state)) << *state;
        EXPECT_TRUE(figure.tutuAnim->HasState(*state)) << *state;
    }
    // LAND and DEAD are asked of the tutu's animator alone; the rig is not held to them here.
    EXPECT_TRUE(figure.tutuAnim->HasState(BaseClass::LAND));
    EXPECT_TRUE(figure.tutuAnim->HasState(BaseClass::DEAD));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
    // The pieces hang from the rig's bones, so they follow its moves.
    EXPECT_TRUE(figure.elements->hair[0]->transform().IsChildOf(*figure.rig));
}

TEST_F(DancerFigureTest, WearShowsOnePiecePerSlotAndColoursTheFigure) {
    DancerFigureOptions options;
    // Skin 4, hair 1, body 5, tutu 2 and accessory 3. With four normal pieces ahead of the premium
    // ones, body 5 is the second premium piece.
    options.wear = WornItems{4, 1, 5, 2, 3};
    DancerFigure figure = BuildDancerFigure(nullptr, options);
    const CharacterElements& e = *figure.elements;
    // Every index is checked, not just the worn one, so a second piece left showing in the slot
    // fails too.
    for (std::size_t i = 0; i < e.hair.size(); ++i) EXPECT_EQ(e.hair[i]->activeSelf(), i == 1);
    for (std::size_t i = 0; i < e.body.size(); ++i) EXPECT_EQ(e.body[i]->activeSelf(), i == 5);
    for (std::size_t i = 0; i < e.acce.size(); ++i) EXPECT_EQ(e.acce[i]->activeSelf(), i == 3);
    // Tutu and skin have no objects to switch on; wearing them changes the texture or colour of
    // the figure's material.
    EXPECT_EQ(e.tutuMat->mainTexture, e.tutu[2]);
    EXPECT_EQ(e.skinTone->color, e.skinColor[4]);

    // Dressing again takes the old pieces off.
    DressFigure(*figure.elements, WornItems{0, 2, 0, 0, 0});
    EXPECT_FALSE(e.hair[1]->activeSelf());
    EXPECT_TRUE(e.hair[2]->activeSelf());
    EXPECT_FALSE(e.body[5]->activeSelf());
}

TEST_F(DancerFigureTest, EachFigureHasItsOwnSkinAndTutuMaterials) {
    DancerFigureOptions options;
    options.wear = WornItems{1, 0, 0, 1, 0};
    DancerFigure preview = BuildDancerFigure(nullptr, options);
    DancerFigure player = BuildDancerFigure(nullptr);
    // The player is dressed after the preview and differently, so a shared material would now show
    // skin 3 and tutu 5 on the preview and fail the checks below.
    DressFigure(*player.elements, WornItems{3, 0, 0, 5, 0});
    EXPECT_EQ(preview.elements->skinTone->color, preview.elements->skinColor[1]);
    EXPECT_EQ(preview.elements->tutuMat->mainTexture, preview.elements->tutu[1]);
    EXPECT_NE(preview.elements->skinTone, player.elements->skinTone);
}

TEST_F(DancerFigureTest, RivalFigureHasAStillTutuAndTwoBodySlots) {
    DancerFigureOptions options;
    // Turning the animator off must not cost the figure its tutu: the mesh is still there and uses
    // the figure's own tutu material.
    options.tutuAnimator = false;
    DancerFigure rival = BuildDancerFigure(nullptr, options);
    EXPECT_EQ(rival.tutuAnim, nullptr);
    ASSERT_NE(rival.tutuMesh, nullptr);
    EXPECT_EQ(rival.tutuMesh->sharedMaterial(), rival.elements->tutuMat);
    ASSERT_NE(rival.bodyMesh, nullptr);
    EXPECT_EQ(rival.bodyMesh->sharedMaterials().size(), 2u);
    // The order of the slots matters: slot 0 is the figure's own skinTone, so a colour set on that
    // material shows on the body.
    EXPECT_EQ(rival.bodyMesh->sharedMaterials()[0], rival.elements->skinTone);
    EXPECT_EQ(rival.footprint, nullptr);  // the player's extras only on request
    EXPECT_EQ(rival.tutu->localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(DancerFigureTest, PlayerDancerStartsWithoutATutuAndWithEverythingWired) {
    engine::GameObject& object = world.CreateGameObject("Player");
    PlayerController& player = AddPlayerDancer(object);
    // The tutu is hidden by a scale of zero, while c_Transform starts at the size that GetTutuSize
    // gives for 0.
    EXPECT_EQ(player.tutu->localScale(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(player.c_Transform->localScale(), PlayerController::GetTutuSize(0));
    EXPECT_TRUE(player.c_Transform->gameObject().CompareTag("Player"));
    EXPECT_TRUE(player.c_Transform->IsChildOf(*player.character));
    // The indices run from 0 to 5 and just the first is active at the start. The assertion stops
    // the test before a shorter list is indexed out of range.
    ASSERT_EQ(player.tutuSplit.size(), 6u);
    EXPECT_TRUE(player.tutuSplit[0]->activeSelf());
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(player.tutuSplit[i]->activeSelf());
    EXPECT_FALSE(player.bubble->activeSelf());
    // This checks that the references are set, and says nothing about whether an effect is
    // playing.
    for (const auto* effect :
         {&player.tutuParticle, &player.endTutuParticle, &player.tinkerLand, &player.tinkerLandIce,
          &player.tinkerStar, &player.tinkerWings, &player.shimmeringEffect})
        EXPECT_TRUE(*effect);
    auto* body = object.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // With gravity off, the physics engine does not pull her down by itself, so falling has to
    // come from other code.
    EXPECT_FALSE(body->useGravity());
    // The ground mask covers both layers, so a hit on it alone does not tell ice from plain
    // ground.
    EXPECT_TRUE(player.ground.Contains(engine::LayerMask::NameToLayer("Ground")));
    EXPECT_TRUE(player.ground.Contains(engine::LayerMask::NameToLayer("Ice")));
    EXPECT_TRUE(player.AI.Contains(engine::LayerMask::NameToLayer("AI")));
}

}  // namespace
}  // namespace dancer_test
