#pragma once
// Scene events of the level scenes: the small wiring a level needs between a track object
// and the moment it should act, for components whose operations nothing else calls.
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"

class Jump;
class Ragdoll;

// Starts the hop of the Jump on this object once, when the player comes within `distance`
// along z.
class HopWhenNear : public engine::Behaviour<HopWhenNear> {
  public:
    float distance = 20;
    engine::Vector3 endValue{0, 0, 0};  // local position the hop lands on
    float duration = 1;
    bool done = false;
    void Update() override;
};

// A trigger volume that knocks a rag doll over when the player touches it.
class KnockOnContact : public engine::Behaviour<KnockOnContact> {
  public:
    engine::Ref<Ragdoll> ragdoll;
    engine::Vector3 force{0, 0, 45};
    bool knocked = false;
    void OnTriggerEnter(engine::Collider& other) override;
};
