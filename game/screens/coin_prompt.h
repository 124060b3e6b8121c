#pragma once
// The notice that the player lacks the coins for an item, with a way to the store panel.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"

class CoinPrompt : public engine::Behaviour<CoinPrompt> {
  public:
    engine::Ref<engine::Button> storeButton;
    engine::Ref<engine::Button> gotButton;
    engine::Ref<engine::GameObject> shopPanel;

    void GotButton();
    void StoreButton();

    void Awake() override;
};
