#pragma once
// A coin on the track: turns in place until touched, then flies onto the coin counter,
// shrinking or growing on the way, and credits one coin when it arrives.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/graphics/particle_system.h"
#include "engine/physics/collider.h"

class CoinCollect : public engine::Behaviour<CoinCollect> {
  public:
    static constexpr float kIdleRotationSpeed = 360;
    static constexpr float kFlyingRotationSpeed = 720;

    // Uniform scale the coin reaches at the counter.
    float targetScale = 1;
    // Seconds of the flight.
    float duration = 1;
    // Replaced, when first active, by the first particle effect on the coin or below it.
    engine::Ref<engine::ParticleSystem> ps;
    // Degrees per second about the local y axis.
    float rotationSpeed = kIdleRotationSpeed;

    // Collects the coin: starts its flight to the counter (once; a flying coin ignores it).
    void PlayCoin();
    // Starts the flight tweens.
    void Animate();
    bool flying() const { return flying_; }

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void Arrive();
    bool flying_ = false;
};
