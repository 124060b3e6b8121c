/*
 * Two one-shot behaviours, each guarded by a flag: one polls the z gap to the player, the other
 * waits for a trigger contact.
 */
#include "game/scenes/scene_events.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "game/run/base_class.h"
#include "game/run/jump.h"
#include "game/run/player_controller.h"
#include "game/run/ragdoll.h"

void HopWhenNear::Update() {
    if (done) return;
    PlayerController* player = PlayerController::Instance.get();
    if (!player) return;
    // With distance 20, an object at z 50 hops once the player reaches z 30.
    float gap = transform().position().z - player->transform().position().z;
    if (gap > distance) return;
    done = true;
    if (auto* jump = GetComponent<Jump>()) jump->DoJump(endValue, duration);
}

void KnockOnContact::OnTriggerEnter(engine::Collider& other) {
    if (knocked || !other.gameObject().CompareTag(BaseClass::PLAYER)) return;
    knocked = true;
    if (ragdoll) ragdoll->TurnRagdollOn(force);
}
