/*
 * Checks how renderers share materials, when they get copies of their own, and how named
 * properties reach a material's fields. The slot tests hand materials to renderers and then call
 * material() or materials(), which puts a private copy in the slot and marks it as owned. Putting
 * a different material in the slot, or instantiating the object, ends up with a slot that is not
 * owned. Edits on one side are read back from the other to show which objects are still linked.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/procedural_texture.h"
#include "engine/graphics/skinned_mesh_renderer.h"

namespace engine {
namespace {

class MaterialSlots : public ::testing::Test {
  protected:
    MeshRenderer& MakeRenderer(const char* name, std::shared_ptr<Material> material) {
        // The move empties only the by-value parameter, so a test can pass the fixture's tutu
        // again and again.
        return world.CreateGameObject(name).AddComponent<MeshRenderer>(std::move(material));
    }
    World world;
    std::shared_ptr<Material> tutu = std::make_shared<Material>("tutu", Color::white());
};

TEST_F(MaterialSlots, OwnCopyChangesOneRendererAndSharedChangesEveryone) {
    MeshRenderer& first = MakeRenderer("first", tutu);
    MeshRenderer& second = MakeRenderer("second", tutu);
    MeshRenderer& third = MakeRenderer("third", tutu);

    // This call changes the renderer: its slot now holds the copy, which is why sharedMaterial()
    // returns the same pointer below.
    std::shared_ptr<Material> own = first.material();
    EXPECT_NE(own, tutu);
    EXPECT_EQ(own->name, "tutu (Instance)");
    EXPECT_EQ(first.material(), own) << "one copy per renderer";
    EXPECT_EQ(first.sharedMaterial(), own);
    EXPECT_TRUE(first.OwnsMaterial(0));
    own->color = Color::red();
    EXPECT_EQ(tutu->color, Color::white());

    // An edit through the shared material reaches every renderer still sharing it.
    second.sharedMaterial()->mainTexture = ProceduralTexture::Solid(2, 2, Color::blue());
    EXPECT_EQ(third.sharedMaterial()->mainTexture, tutu->mainTexture);
    // The copy was taken before the shared material got its texture, so later edits to the source
    // do not reach it.
    EXPECT_EQ(own->mainTexture, nullptr);
    EXPECT_FALSE(second.OwnsMaterial(0));

    // Assigning a material makes it shared again: the next own copy is a fresh one.
    first.SetMaterial(tutu);
    EXPECT_FALSE(first.OwnsMaterial(0));
    // The local pointer keeps the old copy alive, so a new one cannot land on the same address and
    // the comparison is reliable.
    EXPECT_NE(first.material(), own);
}

TEST_F(MaterialSlots, ReplacingOneSlotKeepsTheOtherSlotsOwnCopies) {
    auto skin = std::make_shared<Material>("skin");
    auto alternative = std::make_shared<Material>("alternative", Color::green());
    auto& body = world.CreateGameObject("rival").AddComponent<SkinnedMeshRenderer>();
    body.SetSharedMaterials({skin, tutu});

    auto slots = body.materials();
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_TRUE(body.OwnsMaterial(0));
    EXPECT_TRUE(body.OwnsMaterial(1));
    slots[1] = alternative;
    // Slot 0 gets back the very copy it already owns and stays owned, while slot 1 gets another
    // pointer and becomes shared.
    body.SetMaterials(slots);
    EXPECT_TRUE(body.OwnsMaterial(0));
    EXPECT_FALSE(body.OwnsMaterial(1));
    EXPECT_EQ(body.sharedMaterials()[1], alternative);
    // Asking for own copies again copies only the slot that is shared.
    auto again = body.materials();
    EXPECT_EQ(again[0], slots[0]);
    EXPECT_NE(again[1], alternative);
    EXPECT_EQ(again[1]->color, Color::green());
}

TEST_F(MaterialSlots, ACopiedObjectSharesTheSlotsButNotTheOwnership) {
    MeshRenderer& original = MakeRenderer("gate", tutu);
    auto own = original.material();
    GameObject& copy = world.Instantiate(original.gameObject());
    auto* copied = copy.GetComponent<MeshRenderer>();
    ASSERT_NE(copied, nullptr);
    // The new object points at the original's private copy without owning it, so asking it for its
    // own material has to copy once more.
    EXPECT_EQ(copied->sharedMaterial(), own);
    EXPECT_FALSE(copied->OwnsMaterial(0));
    EXPECT_NE(copied->material(), own);
}

TEST(MaterialProperties, NamedColoursAndTexturesReachTheCommonFields) {
    Material glow("glow");
    // Components above 1 must survive, so emission colours are not clamped.
    glow.SetColor(Material::kEmissionColor, {2, 1.5f, 0, 1});
    EXPECT_EQ(glow.emissionColor, Color(2, 1.5f, 0, 1));
    glow.SetColor("_Color", Color::red());
    EXPECT_EQ(glow.color, Color::red());
    glow.SetColor("_RimColor", Color::blue());
    EXPECT_EQ(glow.GetColor("_RimColor"), Color::blue());
    EXPECT_FALSE(glow.HasColor("_Other"));
    // A colour that was never set reads as clear; HasColor is what tells that apart from a stored
    // clear colour.
    EXPECT_EQ(glow.GetColor("_Other"), Color::clear());
    auto stripes = ProceduralTexture::Stripes(4, 4, Color::white(), Color::black(), 1);
    glow.SetTexture("_MainTex", stripes);
    EXPECT_EQ(glow.mainTexture, stripes);
    EXPECT_EQ(glow.GetTexture(Material::kMainTexture), stripes);
}

TEST(MaterialSlotsEmpty, NoSlotsGiveNoMaterial) {
    World world;
    auto& renderer = world.CreateGameObject("bare").AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer.material(), nullptr);
    EXPECT_EQ(renderer.sharedMaterial(), nullptr);
    EXPECT_TRUE(renderer.materials().empty());
}

}  // namespace
}  // namespace engine
