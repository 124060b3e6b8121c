#pragma once
// A clickable widget: runs its click listeners when a press begun on it is released on it.
#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button final : public Behaviour<Button>,
                     public IPointerDownHandler,
                     public IPointerClickHandler {
  public:
    UiEvent onClick;

    // A button that is not interactable still takes the pointer (nothing under it is
    // reached) but calls nothing back.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Takes clicks now: interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

    void OnPointerDown(const PointerEventData&) override {}
    void OnPointerClick(const PointerEventData& event) override;

    // A button is laid out by a RectTransform; one is added when missing.
    void Awake() override;

  private:
    bool interactable_ = true;
};

}  // namespace engine
