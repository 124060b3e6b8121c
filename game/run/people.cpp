#include "game/run/people.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"

namespace {

// Every body and collider of the figure, frozen and switched off until it falls.
template <class Parts, class Colliders>
void GatherRagdoll(engine::GameObject& figure, Parts& parts, Colliders& colliders) {
    parts.clear();
    colliders.clear();
    for (engine::Rigidbody* body : figure.GetComponentsInChildren<engine::Rigidbody>(true)) {
        body->SetIsKinematic(true);
        parts.emplace_back(body);
    }
    for (engine::Collider* collider : figure.GetComponentsInChildren<engine::Collider>(true)) {
        collider->SetEnabled(false);
        colliders.emplace_back(collider);
    }
}

}  // namespace

void People::Awake() {
    GatherRagdoll(gameObject(), ragdollParts, ragdollColliders);
    anim = GetComponent<engine::Animator>();
    thisCollider = GetComponent<engine::Collider>();
    // The figure stands with its own collider only.
    if (engine::Collider* own = thisCollider.get()) own->SetEnabled(true);
}

void People::OnCollisionEnter(engine::Collision&) {
    TurnRagdollOn({0, 0, kPush});
}

void People::TurnRagdollOn(const engine::Vector3& force) {
    // A fallen figure has its animator off; the flag also covers a figure without one.
    if (fallen_ || (anim && !anim->enabled())) return;
    fallen_ = true;
    if (engine::Animator* animator = anim.get()) animator->SetEnabled(false);
    if (engine::Collider* own = thisCollider.get()) own->SetEnabled(false);
    for (auto& part : ragdollParts)
        if (engine::Rigidbody* body = part.get()) {
            body->SetIsKinematic(false);
            body->AddForce(force, engine::ForceMode::Impulse);
        }
    // The standing collider is among the gathered ones; switching it back on would leave an
    // invisible pillar where she stood.
    for (auto& collider : ragdollColliders)
        if (engine::Collider* c = collider.get(); c && collider != thisCollider)
            c->SetEnabled(true);
    SetEnabled(false);
}
