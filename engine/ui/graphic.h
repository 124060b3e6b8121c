#pragma once
// What a UI object draws: the base of images and texts, with a colour and hit taking.
#include "engine/core/component.h"
#include "engine/graphics/color.h"

namespace engine {

class Graphic : public Component {
  public:
    Color color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    // Whether presses on this graphic stop here (and go to its object's handlers).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    // A graphic is laid out by a RectTransform; one is added when missing.
    void Awake() override;

  protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

  private:
    bool raycastTarget_ = true;  // first: hit tests read it of every graphic
    Color color_ = Color::white();
};

}  // namespace engine
