#pragma once
// One wardrobe slot's grid of item tiles with its buy and video buttons: looks at, buys and
// unlocks the slot's items.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/run/level_manager.h"
#include "game/shop/item_category.h"
#include "game/shop/item_type.h"
#include "game/shop/shop_manager.h"

class ItemButton;

class ItemPanel : public engine::Behaviour<ItemPanel> {
  public:
    struct PanelButton {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Text> text;
        engine::Ref<engine::Image> vidIcon;
        engine::Ref<engine::GameObject> messageBox;
    };

    std::vector<engine::Ref<ItemButton>> itemButtons;
    // 0: the buy button, 1: the video button.
    std::vector<PanelButton> panelButtons{2};
    engine::Ref<ShopManager> shopManager;
    int selectedIndex = 0;
    engine::Ref<LevelManager> levelManager;
    ItemType itemType = ItemType::Tone;

    const std::string adButtonText = "UNLOCK\n ";
    const std::string unlockedButtonText = "UNLOCKED";

    void OnButtonClick(int index);
    void BuyButton();
    void AdButton();
    void BuyAction();
    void SetPanelButton(bool unlocked, ItemCategory catagory);
    void UnlockedPanelButton(int index);
    void ResetPanelButton(int index);
    void UpdateAdCounter(int val);
    void Deselect();
    void SetButtonValue();
    std::string GetAdsMessage(int id) const;
    std::string GetKey(int id) const;
    void SaveData(int data, int id);

    // Called by a tile that finished its third video: it becomes the highlighted one.
    void SelectUnlocked(ItemButton& tile);

    void Awake() override;
    void Start() override;

  private:
    ItemButton* Tile(int index) const;
    PanelButton* Action(int index);
};
