/*
 * Keeps the worn item id of every wardrobe slot in memory and in the preference store. Awake loads
 * the stored ids; a pick in OnItemSelect goes to the registered preview first and then, if it is
 * to be worn, to the dancer, the record and the store. TabIndex asks the same preview which page
 * holds the worn item. Without a preview, worn picks are still recorded.
 */
#include "game/shop/shop_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/shop/wardrobe_preview.h"

engine::Ref<ShopManager> ShopManager::Instance;

void ShopManager::Awake() {
    if (!Instance) {
        Instance = this;
        engine::DontDestroyOnLoad(gameObject());
    } else if (Instance.get() != this) {
        engine::Destroy(gameObject());
    }
    GetData(kItemTypeCount);
}

void ShopManager::OnDestroy() {
    // A duplicate destroyed by Awake must not clear the reference to the surviving manager.
    if (Instance.get() == this) Instance.Reset();
}

void ShopManager::GetData(int count) {
    if (count > kItemTypeCount) {
        engine::Log::Warning("ShopManager.GetData: " + std::to_string(count) +
                             " slots asked, there are " + std::to_string(kItemTypeCount));
        count = kItemTypeCount;
    }
    for (int i = 0; i < count; ++i) {
        int id = engine::PlayerPrefs::GetInt(GetKey(i), 0);
        // A negative id can only be damage; the dressing code checks the upper bound
        // against the figure's lists.
        if (id < 0) {
            engine::Log::Warning("ShopManager: stored " + GetKey(i) + " = " + std::to_string(id) +
                                 " is not an item id; wearing item 0");
            id = 0;
        }
        currentIndexs[i] = id;
    }
}

void ShopManager::InitPreview(engine::Component* _previewWindow) {
    previewWindow = _previewWindow;
}

WardrobePreview* ShopManager::Preview() const {
    // Null when nothing is registered or the component does not implement WardrobePreview, so
    // callers check the result.
    return dynamic_cast<WardrobePreview*>(previewWindow.get());
}

void ShopManager::OnItemSelect(ItemType type, int id, bool changePlayer) {
    int slot = static_cast<int>(type);
    if (slot < 0 || slot >= kItemTypeCount) {
        engine::Log::Error("ShopManager.OnItemSelect: no wardrobe slot " + std::to_string(slot));
        return;
    }
    WardrobePreview* preview = Preview();
    if (preview) preview->SetPreviewItem(type, id);
    if (!changePlayer) return;
    // Needs the old id to take that item off, so it must run before currentIndexs is overwritten.
    if (preview) preview->SetPlayerItem(type, currentIndexs[slot], id);
    currentIndexs[slot] = id;
    engine::PlayerPrefs::SetInt(GetKey(slot), id);
}

// Callers pass the slot number, so the worn item of slot 2 is stored under Index_2.
std::string ShopManager::GetKey(int id) {
    return "Index_" + std::to_string(id);
}

std::string ShopManager::GetItemKey(ItemType type, int id) {
    return "Item_" + ItemTypeName(type) + "_" + std::to_string(id);
}

int ShopManager::TabIndex(int index) const {
    if (index < 0 || index >= kItemTypeCount) {
        engine::Log::Error("ShopManager.TabIndex: no wardrobe slot " + std::to_string(index));
        return 0;
    }
    WardrobePreview* preview = Preview();
    if (!preview) {
        engine::Log::Warning("ShopManager.TabIndex: no preview registered; normal page");
        return 0;
    }
    return preview->GetTabIndex(index, currentIndexs[index]);
}
