#pragma once
// The shop's row of five slot tabs, its back button and its earn-coins video button.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/run/level_manager.h"
#include "game/shop/shop_manager.h"

class SelectTab : public engine::Behaviour<SelectTab> {
  public:
    struct TabWithButton {
        engine::Ref<engine::GameObject> tab;
        engine::Ref<engine::Button> button;
        int index = 0;
    };

    // One per slot, in ItemType order.
    std::vector<TabWithButton> tabWithButtons;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Button> earnButton;
    // Sprite names of a tab button.
    std::string normal;
    std::string selected;
    int currentTab = 0;
    engine::Ref<ShopManager> shopManager;
    engine::Ref<LevelManager> levelManager;

    void Panel(int index);
    void SelectCurrentTab();
    void DeselectCurrentTab();
    void EarnButton();
    void EarningSuccess();
    void BackButton();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    TabWithButton* Current();
    bool pagesChosen_ = false;
};
