#pragma once
// The start screen of a level scene: starts the run, opens the wardrobe on a tab, offers
// the largest tutu for a rewarded video and, where consent rules apply, reaches the kit's
// consent screen through a small settings panel.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

class LevelStart : public engine::Behaviour<LevelStart> {
  public:
    engine::Ref<engine::GameObject> startPanel;
    engine::Ref<engine::GameObject> shopPanel;
    engine::Ref<engine::GameObject> settingsPanel;
    engine::Ref<engine::Button> goButton;
    engine::Ref<engine::Button> skinButton;
    engine::Ref<engine::Button> dressButton;
    engine::Ref<engine::Button> tutuButton;
    engine::Ref<engine::Button> shopButton;
    engine::Ref<engine::Button> tutuEnlargeButton;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<engine::Button> cancelSettingsButton;
    engine::Ref<engine::Button> GDPRButton;
    engine::Ref<engine::Button> IAPButton;
    engine::Ref<engine::Button> cancelIAPButton;
    engine::Ref<engine::Text> GDPRStatus;
    bool GDPRPanelShown = false;

    void OnStartClick();
    void TutuEnlarge();
    void EnlargeTutu();
    void SkinButton();
    void DressButton();
    void TutuButton();
    void ShopButton();
    void SettingsButton();
    void CancelSettings();
    void OnGDPRButtonClick();
    void IAP_Button();
    void CancelIAP();

    void Awake() override;
    void Update() override;

  private:
    // Sets the wardrobe's tab, then shows the shop.
    void OpenShop(int tab);
};
