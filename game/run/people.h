#pragma once
// A bystander: stands animated with a single collider and falls over as a rag doll, pushed
// forward, the first time anything collides with her.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

class People : public engine::Behaviour<People> {
  public:
    // The push of a collision: along world forward.
    static constexpr float kPush = 45;

    std::vector<engine::Ref<engine::Rigidbody>> ragdollParts;
    std::vector<engine::Ref<engine::Collider>> ragdollColliders;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Collider> thisCollider;

    // Switches to a rag doll and pushes every part with `force` as an impulse (once).
    void TurnRagdollOn(const engine::Vector3& force);

    void Awake() override;
    void OnCollisionEnter(engine::Collision& collision) override;

  private:
    bool fallen_ = false;
};
