#pragma once
// Drifts the object along the world x axis.
#include "engine/core/component.h"

class Cloud : public engine::Behaviour<Cloud> {
  public:
    // World units per second.
    float speed = 100;

    void Update() override;
};
