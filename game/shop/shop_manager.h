#pragma once
// What the dancer wears: the worn item id of every wardrobe slot, kept in the preference
// store under "Index_{slot}", and the hand-over of a pick to the preview and the dancer.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/shop/item_type.h"

class WardrobePreview;

class ShopManager : public engine::Behaviour<ShopManager> {
  public:
    // Worn item id per slot, indexed by the ItemType number.
    std::array<int, kItemTypeCount> currentIndexs{};
    // The slot tab the shop opens on.
    int currentShop = 0;
    // The preview of the level scene open now, a component implementing WardrobePreview;
    // set by the level director. Empty: a pick only changes the record and the store.
    engine::Ref<engine::Component> previewWindow;

    static engine::Ref<ShopManager> Instance;

    // Loads the first `count` entries of currentIndexs from the store.
    void GetData(int count);
    void InitPreview(engine::Component* _previewWindow);
    // The player picked item `id` of slot `type`; `changePlayer` also puts it on.
    void OnItemSelect(ItemType type, int id, bool changePlayer);
    // "Index_{id}".
    static std::string GetKey(int id);
    // "Item_{type name}_{id}": an item's unlock progress (3 or more: owned).
    static std::string GetItemKey(ItemType type, int id);
    // The page (0 normal, 1 premium) of slot `index` that holds its worn item.
    int TabIndex(int index) const;

    void Awake() override;
    void OnDestroy() override;

  private:
    WardrobePreview* Preview() const;
};
