#pragma once
// Turns the object about its local up axis at a speed made a little different per object.
#include "engine/core/component.h"

class Rotation : public engine::Behaviour<Rotation> {
  public:
    // How far the speed is shifted, at random, when first active.
    static constexpr float kSpread = 20;

    // Degrees per second about the local up axis.
    float speed = 0;

    void Start() override;
    void Update() override;
};
