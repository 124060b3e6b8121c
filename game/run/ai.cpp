/*
 * Drives a rival through sleeping, spinning, pacing and falling. Start silences the animator and
 * fixes the two end points; Update measures the distance along z to the player, wakes her once,
 * then moves her while she is close enough. Move walks to the current target, then pauses through
 * a tween sequence whose callback picks up the walk again. OnAIDeath sets a flag that stops both
 * Update and that callback, and leaves the coins to a coroutine.
 */
#include "game/run/ai.h"

#include <glm/geometric.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "game/run/coin_collect.h"
#include "game/run/player_controller.h"
#include "game/run/rival_wake_watch.h"

namespace {

// Squared distance under which a walking rival counts as arrived.
constexpr float kArrived = 0.0001f;

engine::Vector3 MoveTowards(const engine::Vector3& from, const engine::Vector3& to, float maxStep) {
    engine::Vector3 gap = to - from;
    float length = glm::length(gap);
    // Returning `to` itself prevents overshoot, and the zero test keeps the division below from
    // becoming 0/0. With a gap of 6 and a step of 0.06 she covers one hundredth of the gap.
    if (length <= maxStep || length == 0) return to;
    return from + gap / length * maxStep;
}

}  // namespace

void AI::Start() {
    playerController = PlayerController::Instance;
    if (!data) {
        engine::Log::Warning("Rival '" + gameObject().name() +
                             "' has no AIData; using the shared default");
        data = &AIData::Load();
    }
    if (engine::Transform* rigTransform = rig.get())
        rigAnim = rigTransform->gameObject().GetComponent<engine::Animator>();
    if (engine::Animator* anim = rigAnim.get()) {
        anim->SetFloat(SPIN_SPEED, 0.5f);
        // Asleep she keeps her scene pose, so the rig need not be posed until she wakes;
        // nor looked at by the frame's passes.
        anim->SetEnabled(false);
        anim->SuspendUpdates();
    }

    SetNode();
    targetNode = 0;
    // The first target is where she already stands, so a mover's first Move counts as an arrival:
    // she spins out the pause, then sets off for node[1].
    target = node[0];

    int look = engine::Random::Range(0, 3);
    if (look == 0) return;
    if (look >= static_cast<int>(data->AI_materials.size()) || !data->AI_materials[look]) {
        engine::Log::Warning("Rival '" + gameObject().name() + "': AIData has no material " +
                             std::to_string(look) + "; keeping the scene look");
        return;
    }
    const auto& material = data->AI_materials[look];
    if (engine::SkinnedMeshRenderer* body = bodyMesh.get()) {
        auto slots = body->sharedMaterials();
        // Slot 1 must exist before it is written; slot 0 keeps its material.
        if (slots.size() < 2) slots.resize(2);
        slots[1] = material;
        body->SetSharedMaterials(std::move(slots));
    }
    if (engine::MeshRenderer* skirt = tutuMesh.get()) skirt->SetSharedMaterial(material);
}

void AI::SetNode() {
    engine::Vector3 position = transform().position();
    node[0] = position;
    switch (typeOfAI) {
        case AI_Type::StandsStill:
            node[1] = position;
            break;
        case AI_Type::MoveAlongX:
            node[1] = position + engine::Vector3(movementDistance, 0, 0);
            break;
        case AI_Type::MoveAlongZ:
            node[1] = position + engine::Vector3(0, 0, movementDistance);
            break;
    }
}

void AI::Update() {
    if (dead) return;
    PlayerController* player = playerController.get();
    // Without a player nobody comes near: the rival sleeps.
    if (!player) return;
    float z = transform().position().z;
    float ahead = z - player->transform().position().z;
    // The gap is signed: with the player at z = 100, a rival at 180 is left alone and one at 165
    // wakes. Once she is passed it turns negative, so she keeps updating.
    if (ahead >= kWakeDistance) {
        // Far beyond waking, she leaves the Update pass until the dancer comes near.
        if (!setAnimation && ahead >= kWakeDistance + 2 * RivalWakeWatch::kMargin)
            RivalWakeWatch::Current().Sleep(*this, z);
        return;
    }
    if (!setAnimation) {
        setAnimation = true;
        Wake();
        SetAnimation();
    }
    if (typeOfAI != AI_Type::StandsStill) Move();
}

void AI::SetAnimation() {
    const std::string& spin = engine::Random::Range(0, 2) == 0 ? SPIN_1 : SPIN_3;
    if (engine::Animator* anim = rigAnim.get()) anim->Play(spin);
}

void AI::Move() {
    if (pauseMovement) return;
    engine::Transform& t = transform();
    engine::Vector3 position = t.position();
    engine::Vector3 gap = target - position;
    if (glm::dot(gap, gap) > kArrived) {
        float speed = data ? data->movementSpeed : 0;
        t.SetPosition(MoveTowards(position, target, speed * engine::Time::deltaTime()));
        return;
    }
    SpinAnimation();
    // Set while the sequence runs, so later frames neither walk nor start a second sequence.
    pauseMovement = true;
    targetNode = (targetNode + 1) % 2;
    target = node[targetNode];
    engine::MakeSequence()
        .AppendInterval(kNodePause)
        .AppendCallback([this] {
            // A kick during the pause must win: walking now would replace the fall animation.
            if (dead) return;
            pauseMovement = false;
            if (engine::Transform* model = character.get()) model->LookAt(target);
            WalkAnimation();
        })
        .SetLink(gameObject());
}

void AI::Wake() {
    if (engine::Animator* anim = rigAnim.get()) {
        anim->SetEnabled(true);
        anim->ResumeUpdates();
    }
}

void AI::OnAIDeath() {
    dead = true;
    // The animator may still be disabled here, and it must run for the fall to show.
    Wake();
    FallAnimation();
    StartCoroutine(DelayCoin());
}

engine::Routine AI::DelayCoin() {
    for (std::size_t i = 0; i < coins.size(); ++i) {
        const engine::Ref<CoinCollect>& entry = coins[i];
        if (CoinCollect* coin = entry.get()) {
            coin->gameObject().SetActive(true);
            coin->PlayCoin();
        }
        // Empty entries wait too, so the fourth coin comes about 0.3 s after the first whether or
        // not those between exist.
        co_await engine::WaitForSeconds(kCoinInterval);
    }
}
