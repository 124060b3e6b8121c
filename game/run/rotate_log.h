#pragma once
// A log turning at 100 degrees per second about the world's vertical axis.
#include "engine/core/component.h"
#include "engine/core/transform.h"

class RotateLog : public engine::Behaviour<RotateLog> {
  public:
    static constexpr float kDegreesPerSecond = 100;

    // World Euler angles, taken when first active, then advanced.
    engine::Vector3 angle{0, 0, 0};

    void Start() override;
    void Update() override;
};
