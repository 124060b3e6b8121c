#pragma once
// A saw blade: turns about its local z axis by a fixed step each frame and, when movable,
// slides across its parent between x = -2 and +2.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"

class Saw : public engine::Behaviour<Saw> {
  public:
    // Seconds added to engine time, so saws on one track slide out of phase.
    float offset = 0;
    // Degrees per frame about the local z axis (not scaled by frame time).
    float rotationSpeed = 0;
    bool movable = false;
    bool rotatable = false;
    // The blade's collider; the player switches it off on contact.
    engine::Ref<engine::Collider> _collider;

    void Update() override;
};
