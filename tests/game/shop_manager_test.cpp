// The worn selection: what the dancer wears per slot, its stored keys, and the hand-over of
// a pick to the preview.
#include "game/shop/shop_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dancer_fixture.h"
#include "game/shop/item_type.h"
#include "game/shop/wardrobe_preview.h"

namespace dancer_test {
namespace {

// Records what the wardrobe asks of the preview.
class FakePreview : public engine::Behaviour<FakePreview>, public WardrobePreview {
  public:
    void SetPreviewItem(ItemType type, int next) override {
        calls.push_back("preview " + ItemTypeName(type) + " " + std::to_string(next));
    }
    void SetPlayerItem(ItemType type, int current, int next) override {
        calls.push_back("player " + ItemTypeName(type) + " " + std::to_string(current) + "->" +
                        std::to_string(next));
    }
    // Only slot 1 has a second tab, starting at item 4, so a test can tell from the answer that
    // both the slot and the worn item were passed on.
    int GetTabIndex(int index, int itemIndex) const override {
        return index == 1 && itemIndex >= 4 ? 1 : 0;
    }
    std::vector<std::string> calls;
};

class ShopManagerTest : public DancerTest {
  protected:
    ShopManager& Shop() { return world.CreateGameObject("Shop").AddComponent<ShopManager>(); }
    FakePreview& Preview(ShopManager& shop) {
        FakePreview& preview = world.CreateGameObject("Preview").AddComponent<FakePreview>();
        shop.previewWindow = &preview;
        return preview;
    }
};

// The array runs in slot order: Tone, Hair, Body, Tutu, Acce.
TEST_F(ShopManagerTest, FreshInstallWearsItemZeroEverywhere) {
    ShopManager& shop = Shop();
    EXPECT_EQ(shop.currentIndexs, (std::array<int, 5>{0, 0, 0, 0, 0}));
    EXPECT_TRUE(engine::PlayerPrefs::Entries().empty());  // reading writes nothing
}

TEST_F(ShopManagerTest, LoadsTheStoredSelectionAndRepairsNegativeIds) {
    // Index_2 is left out on purpose: a missing key gives item 0 without fuss, while the negative
    // Index_3 is also read as 0 but leaves a warning.
    engine::PlayerPrefs::SetInt("Index_0", 3);
    engine::PlayerPrefs::SetInt("Index_1", 5);
    engine::PlayerPrefs::SetInt("Index_3", -2);
    engine::PlayerPrefs::SetInt("Index_4", 1);
    ShopManager& shop = Shop();
    EXPECT_EQ(shop.currentIndexs, (std::array<int, 5>{3, 5, 0, 0, 1}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Index_3"));
}

TEST_F(ShopManagerTest, GetDataLoadsOnlyTheFirstSlotsAskedFor) {
    // The shop is created before the keys are stored, so its own loading finds nothing and the
    // values seen below can only come from GetData.
    ShopManager& shop = Shop();
    engine::PlayerPrefs::SetInt("Index_0", 2);
    engine::PlayerPrefs::SetInt("Index_4", 4);
    shop.GetData(2);
    // A count of 2 covers slots 0 and 1, so the 4 stored for slot 4 is not read yet.
    EXPECT_EQ(shop.currentIndexs, (std::array<int, 5>{2, 0, 0, 0, 0}));
    shop.GetData(99);  // more slots than there are: all five, logged
    EXPECT_EQ(shop.currentIndexs, (std::array<int, 5>{2, 0, 0, 0, 4}));
}

TEST_F(ShopManagerTest, LookingAtAnItemChangesOnlyThePreview) {
    ShopManager& shop = Shop();
    FakePreview& preview = Preview(shop);
    // With false as the last argument the pick is only looked at: the preview shows it, but the
    // worn record and the stored key stay as they were.
    shop.OnItemSelect(ItemType::Tutu, 2, false);
    EXPECT_EQ(preview.calls, std::vector<std::string>{"preview Tutu 2"});
    EXPECT_EQ(shop.currentIndexs[3], 0);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Index_3"));
}

TEST_F(ShopManagerTest, WearingAnItemTellsPreviewAndDancerAndStoresIt) {
    ShopManager& shop = Shop();
    FakePreview& preview = Preview(shop);
    // Two picks in a row show that the record moves on between them: the second reports 2->5, not
    // 0->5.
    shop.OnItemSelect(ItemType::Hair, 2, true);
    shop.OnItemSelect(ItemType::Hair, 5, true);
    EXPECT_EQ(preview.calls, (std::vector<std::string>{"preview Hair 2", "player Hair 0->2",
                                                       "preview Hair 5", "player Hair 2->5"}));
    EXPECT_EQ(shop.currentIndexs[1], 5);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Index_1", -1), 5);

    // The next session wears it.
    for (auto* object : world.Objects()) world.Destroy(*object);
    // A frame lets the destruction take effect. Otherwise the shop created next could meet the old
    // one and be dropped as a duplicate.
    Frames(1);
    // The worn item can only come back through the stored key, since the objects of the first
    // session are gone.
    EXPECT_EQ(Shop().currentIndexs[1], 5);
}

TEST_F(ShopManagerTest, WithoutAPreviewAPickStillUpdatesRecordAndStore) {
    ShopManager& shop = Shop();
    shop.OnItemSelect(ItemType::Acce, 3, true);
    EXPECT_EQ(shop.currentIndexs[4], 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Index_4"), 3);
    // With no preview to ask, the tab falls back to 0.
    EXPECT_EQ(shop.TabIndex(4), 0);
}

TEST_F(ShopManagerTest, TabIndexAsksThePreviewAboutTheWornItem) {
    // Item 4 in slot 1 is the first that the fake preview places on tab 1. Slot 2 wears item 0 and
    // so gets tab 0.
    engine::PlayerPrefs::SetInt("Index_1", 4);
    ShopManager& shop = Shop();
    Preview(shop);
    EXPECT_EQ(shop.TabIndex(1), 1);
    EXPECT_EQ(shop.TabIndex(2), 0);
    EXPECT_EQ(shop.TabIndex(7), 0);  // no such slot: logged
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no wardrobe slot 7"));
}

TEST_F(ShopManagerTest, TheFirstShopStaysAndSurvivesSceneLoads) {
    ShopManager& first = Shop();
    engine::GameObject& second = world.CreateGameObject("Shop2");
    // The Ref is taken while the object is alive, because the plain reference must not be used
    // once the duplicate has been destroyed.
    engine::Ref<engine::GameObject> secondRef = &second;
    second.AddComponent<ShopManager>();
    Frames(1);
    EXPECT_EQ(ShopManager::Instance.get(), &first);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(first.gameObject().scene(), -1);  // kept across scene loads
}

TEST_F(ShopManagerTest, KeysWriteTheSlotByNumberOrByName) {
    EXPECT_EQ(ShopManager::GetKey(3), "Index_3");
    EXPECT_EQ(ShopManager::GetItemKey(ItemType::Hair, 3), "Item_Hair_3");
    // These spellings end up in stored keys such as Item_Hair_3, so changing one would cut players
    // off from what they have saved. Each name must also convert back to its type.
    const std::vector<std::pair<ItemType, std::string>> names = {{ItemType::Tone, "Tone"},
                                                                 {ItemType::Hair, "Hair"},
                                                                 {ItemType::Body, "Body"},
                                                                 {ItemType::Tutu, "Tutu"},
                                                                 {ItemType::Acce, "Acce"}};
    for (const auto& [type, name] : names) {
        EXPECT_EQ(ItemTypeName(type), name);
        EXPECT_EQ(ItemTypeFromName(name), type);
    }
    // A value without a name is written as its number, while an unknown name converts to an empty
    // result rather than to some default slot.
    EXPECT_EQ(ItemTypeName(static_cast<ItemType>(9)), "9");
    EXPECT_FALSE(ItemTypeFromName("Shoes"));
}

}  // namespace
}  // namespace dancer_test
