#pragma once
// Follows another object's position and rotation; while the dancer it belongs to spins, it
// keeps only the target's heading and stays upright.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/run/base_class.h"

class StickTo : public engine::Behaviour<StickTo> {
  public:
    engine::Ref<engine::Transform> target;
    // The dancer base on this object or above it; may be absent.
    engine::Ref<BaseClass> baseClass;
    // The rotation applied in the last frame.
    engine::Quaternion rot{1, 0, 0, 0};

    void Start() override;
    void Update() override;

  private:
    bool warned_ = false;
};
