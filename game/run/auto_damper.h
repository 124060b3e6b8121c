#pragma once
// Slows the bodies inside an overlap volume: each physics step keeps a share of their speed.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/run/overlap_detection.h"

class AutoDamper : public engine::Behaviour<AutoDamper> {
  public:
    // Speeds below this are set to rest.
    static constexpr float kRestSpeed = 0.00001f;

    // Taken from this object when not set.
    engine::Ref<OverlapDetection> ovDetect;
    // Share of speed kept per physics step.
    float retainRate = 0.65f;
    bool shouldDamp = true;
    bool shouldDampRotation = false;

    void Start() override;
    void FixedUpdate() override;
};
