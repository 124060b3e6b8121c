#pragma once
// The level-2 tutorial: a hand points at the store button, then at the daily gift button.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"

class FreeGiftTutorial : public engine::Behaviour<FreeGiftTutorial> {
  public:
    engine::Ref<engine::GameObject> handSign1;
    engine::Ref<engine::GameObject> handSign2;
    engine::Ref<engine::Button> storeButton;
    engine::Ref<engine::Button> freeGiftButton;

    void OnStoreButton();
    void OnFreeGiftButton();

    void Awake() override;
};
