/*
 * Keeps one catalogue manager alive across scenes; its Awake opens the coin setting and
 * initialises every group, while a duplicate destroys itself before touching either.
 */
#include "game/shop/shop_group_manager.h"

#include "engine/core/world.h"

engine::Ref<ShopGroupManager> ShopGroupManager::Instance;

void ShopGroupManager::Awake() {
    if (Instance && Instance.get() != this) {
        duplicate_ = true;
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
    _Coins = std::make_shared<KOVA::HardData<int>>("Coins", 0);
    for (auto& group : shopGroups)
        if (group) group->Init();
}

void ShopGroupManager::OnDestroy() {
    if (!duplicate_ && Instance.get() == this) Instance.Reset();
}
