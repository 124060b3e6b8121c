#pragma once
// The one-time prompt that the player can now afford a costume; yes opens it in the shop.
#include "engine/core/component.h"
#include "engine/ui/button.h"

class ItemPanel;

class EnoughCoinPrompt : public engine::Behaviour<EnoughCoinPrompt> {
  public:
    engine::Ref<engine::Button> yesButton;
    engine::Ref<engine::Button> noButton;
    engine::Ref<ItemPanel> itemPanel;

    void YesButton();
    void NoButton();

    void Awake() override;
};
