#pragma once
// Turns the object steadily about its local axes.
#include "engine/core/component.h"
#include "engine/core/transform.h"

class Rotate : public engine::Behaviour<Rotate> {
  public:
    // Degrees per second about each local axis.
    engine::Vector3 speed{0, 0, 0};

    void Update() override;
};
