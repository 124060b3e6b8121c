#pragma once
// Turns the object steadily about its local axes.
#include "engine/core/component.h"
#include "engine/core/transform.h"

class SpinController : public engine::Behaviour<SpinController> {
  public:
    // Degrees per second about each local axis.
    engine::Vector3 spinRate{0, 1, 0};

    void Update() override;
};
