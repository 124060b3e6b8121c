#pragma once
// Scrolls a decoration endlessly, jumping back by one repeat length.
#include "engine/core/component.h"
#include "engine/core/transform.h"

class ScrollRepeater : public engine::Behaviour<ScrollRepeater> {
  public:
    engine::Vector3 scrollVelocity{-1, 0, 0};
    float repeatLength = 100;
    engine::Ref<engine::Transform> scrollTarget;
    engine::Vector3 displacement{0, 0, 0};
    engine::Vector3 initialPosition{0, 0, 0};

    void Start() override;
    void Update() override;
};
