// The asset catalogue: each item's unlock flag and video countdown as stored settings.
#include "game/shop/shop_group_manager.h"

#include "rewards_fixture.h"

namespace rewards_test {
namespace {

class ShopGroupManagerTest : public RewardsTest {
  protected:
    // Instance is static and outlives a single test. Without the reset, the next test's manager
    // could be taken for a second one and removed.
    ~ShopGroupManagerTest() override { ShopGroupManager::Instance.Reset(); }
    ShopGroupManager& Manager() {
        engine::GameObject& object = world.CreateGameObject("ShopGroupManager");
        // The groups are filled in while the object is inactive, so the manager finds them when
        // activation starts it and can create their settings.
        object.SetActive(false);
        auto& manager = object.AddComponent<ShopGroupManager>();
        auto hair = std::make_shared<ShopGroup>();
        hair->type = ShopType::Hair;
        hair->items.resize(1);
        auto dress = std::make_shared<ShopGroup>();
        dress->type = ShopType::Dress;
        dress->items.resize(1);
        // The id differs from the item's position, which is 0, so the key Dress_2 proves that keys
        // are built from the id.
        dress->items[0].id = 2;
        manager.shopGroups = {hair, dress};
        object.SetActive(true);
        return manager;
    }
};

TEST_F(ShopGroupManagerTest, FreshInstallCreatesEverySetting) {
    ShopGroupManager& manager = Manager();
    EXPECT_EQ(ShopGroupManager::Instance.get(), &manager);
    // A fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins", -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UNLOCKED_Hair_0", -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ADCOUNT_FOR_Hair_0", -1), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ADCOUNT_FOR_Dress_2", -1), 3);
    EXPECT_EQ(manager.shopGroups[1]->items[0].stype, ShopType::Dress);
}

TEST_F(ShopGroupManagerTest, ItemWithOneVideoLeftUnlocksAfterOne) {
    // Stored before the manager starts, so the test also shows that startup keeps an existing
    // count instead of writing 3 over it.
    engine::PlayerPrefs::SetInt("ADCOUNT_FOR_Dress_2", 1);
    ShopItem& item = Manager().shopGroups[1]->items[0];
    EXPECT_FALSE(item.IsUnlocked());
    item.WatchedAAd();
    EXPECT_TRUE(item.IsUnlocked());
    EXPECT_EQ(item.AdsRemainingToUnlock(), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UNLOCKED_Dress_2"), 1);
}

TEST_F(ShopGroupManagerTest, ASecondManagerGoesAway) {
    ShopGroupManager& first = Manager();
    engine::Ref<engine::GameObject> second(world.CreateGameObject("Second"));
    second->AddComponent<ShopGroupManager>();
    // The surplus object is gone only after a frame; the Ref then tests false.
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(ShopGroupManager::Instance.get(), &first);
}

}  // namespace
}  // namespace rewards_test
