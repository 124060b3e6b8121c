#pragma once
// Slides the object across its parent between x = -2 and +2, in step with every other swing.
#include "engine/core/component.h"
#include "engine/core/transform.h"

class Swing : public engine::Behaviour<Swing> {
  public:
    // The local position when first active; its y and z are kept.
    engine::Vector3 _pos{0, 0, 0};

    void Start() override;
    void Update() override;
};
