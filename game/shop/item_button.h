#pragma once
// One item tile of a wardrobe slot: its pictures, lock, video progress and price.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/text.h"
#include "game/shop/item_category.h"

class ItemPanel;

class ItemButton : public engine::Behaviour<ItemButton>, public engine::IPointerClickHandler {
  public:
    // Sprite names of the tile.
    std::string normal;
    std::string selected;
    engine::Ref<engine::Image> lockedImage;
    engine::Ref<engine::Text> adsCounter;
    engine::Ref<ItemPanel> itemPanel;
    int id = 0;
    int value = 0;
    int price = 0;
    engine::Ref<engine::Image> buttonImage;
    ItemCategory category = ItemCategory::Coin;

    void LockedCheck();
    void UpdateCounter();
    void PremiumSkin();
    void Selected();
    void Normal();

    void OnPointerClick(const engine::PointerEventData& event) override;
    void Awake() override;
    void Start() override;
};
