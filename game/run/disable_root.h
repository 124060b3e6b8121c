#pragma once
// A cross button that shows or hides a text object.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

class DisableRoot : public engine::Behaviour<DisableRoot> {
  public:
    engine::Ref<engine::Button> crossButton;
    engine::Ref<engine::GameObject> FBSText;

    // Shows FBSText when it is not active in the hierarchy, hides it otherwise.
    void DisableRootObject();

    void Awake() override;
};
