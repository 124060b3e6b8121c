#pragma once
// Makes materials glow in a triangle wave between two colours: the high one at the start of
// each period, the low one at its middle.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/graphics/color.h"
#include "engine/graphics/renderer.h"

class HDRColorBlink : public engine::Behaviour<HDRColorBlink> {
  public:
    std::vector<engine::Ref<engine::Renderer>> renderers;
    // Channels may exceed 1 for a glow.
    engine::Color highColor = engine::Color::white();
    engine::Color lowColor = engine::Color::black();
    // Seconds; not positive is logged once and shows highColor.
    float period = 2;

    // Blend weight from highColor (0) to lowColor (1) at engine time `time`.
    float WeightAt(float time) const;

    void Update() override;

  private:
    bool warned_ = false;
};
