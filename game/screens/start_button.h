#pragma once
// A touch area over the start screen: pressing it starts the run.
#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"

class LevelStart;

class StartButton : public engine::Behaviour<StartButton>, public engine::IPointerDownHandler {
  public:
    engine::Ref<LevelStart> levelStart;

    void OnPointerDown(const engine::PointerEventData& event) override;
};
