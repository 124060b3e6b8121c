/*
 * Keeps a figure's bodies kinematic and its colliders off until TurnRagdollOn releases them. Awake
 * fills the lists that the release walks through, so it has to run first.
 */
#include "game/run/ragdoll.h"

void Ragdoll::Awake() {
    ragdollParts.clear();
    ragdollColliders.clear();
    for (engine::Rigidbody* body : gameObject().GetComponentsInChildren<engine::Rigidbody>(true)) {
        body->SetIsKinematic(true);
        ragdollParts.emplace_back(body);
    }
    for (engine::Collider* collider :
         gameObject().GetComponentsInChildren<engine::Collider>(true)) {
        collider->SetEnabled(false);
        ragdollColliders.emplace_back(collider);
    }
    anim = GetComponent<engine::Animator>();
}

void Ragdoll::TurnRagdollOn(const engine::Vector3& force) {
    if (engine::GameObject* tag = nameTag.get()) tag->SetActive(false);
    // A running animator would keep posing the limbs that physics is about to move.
    if (engine::Animator* animator = anim.get()) animator->SetEnabled(false);
    for (auto& part : ragdollParts)
        if (engine::Rigidbody* body = part.get()) {
            body->SetIsKinematic(false);
            body->AddForce(force, engine::ForceMode::Impulse);
        }
    // Includes a collider on the figure's own object, since Awake gathers that one too.
    for (auto& collider : ragdollColliders)
        if (engine::Collider* c = collider.get()) c->SetEnabled(true);
}
