#pragma once
// Interfaces a component implements to receive pointer presses and clicks on its UI object.
#include "engine/ui/ui_rect.h"

namespace engine {

struct PointerEventData {
    Vector2 position{0, 0};  // screen pixels from the bottom-left corner, y up
};

// Called when a press begins on the object (or on a child that does not take presses).
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

// Called when a press that began on the object is released on it.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

}  // namespace engine
