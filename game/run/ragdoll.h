#pragma once
// A figure with a name tag that becomes a rag doll when told to.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

class Ragdoll : public engine::Behaviour<Ragdoll> {
  public:
    // Hidden when the figure falls.
    engine::Ref<engine::GameObject> nameTag;
    std::vector<engine::Ref<engine::Rigidbody>> ragdollParts;
    std::vector<engine::Ref<engine::Collider>> ragdollColliders;
    engine::Ref<engine::Animator> anim;

    // Each call pushes every part again.
    void TurnRagdollOn(const engine::Vector3& force);

    void Awake() override;
};
