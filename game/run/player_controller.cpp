/*
 * Once the level has started, Update steers the dancer from the pointer, times her repeated spin
 * and casts at most one probe a frame, for ground or for rivals. The ground probe switches between
 * ground and ice and adds up misses until OnDeath hands her to physics, reports the failure and
 * disables the component. Rivals are collected and kicked together by a short coroutine. Trigger
 * contacts change currentTutu, from which tutu scale, footprint and spin speed follow. ResetPlayer
 * puts her back on the path and keeps falls off until its protection routine ends.
 */
#include "game/run/player_controller.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "engine/audio/sound.h"
#include "engine/core/app.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "game/run/ai.h"
#include "game/run/consumed_on_touch.h"
#include "game/run/saw.h"
#include "game/run/sound_cues.h"

engine::Ref<PlayerController> PlayerController::Instance;

namespace {

constexpr int kMaxTutu = 5;
constexpr float kFallAfter = 0.15f;
constexpr float kGroundCastRadius = 0.1f;
constexpr float kGroundCastDistance = 2;
constexpr float kRivalCastDistance = 2.5f;
constexpr float kScreenWidthInWorld = 8.8f;

bool ConsumedWhenTouched(const engine::GameObject& object) {
    const auto* marker = object.GetComponent<ConsumedOnTouch>();
    return marker && !marker->destroyed();
}

void PlayEffect(const engine::Ref<engine::ParticleSystem>& effect) {
    if (effect) effect->Play();
}

}  // namespace

// The first live instance keeps the slot. A later one destroys its object, and the flag makes
// Start and OnDestroy skip it, so it never clears the slot.
void PlayerController::Awake() {
    if (Instance && Instance.get() != this) {
        duplicate_ = true;
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    shopManager = ShopManager::Instance;
}

void PlayerController::OnDestroy() {
    if (!duplicate_ && Instance.get() == this) Instance.Reset();
}

void PlayerController::Start() {
    if (duplicate_) return;
    levelManager = LevelManager::Instance;
    rb = GetComponent<engine::Rigidbody>();
    if (rig) rigAnim = rig->gameObject().GetComponent<engine::Animator>();
    if (tutu) tutuAnim = tutu->gameObject().GetComponentInChildren<engine::Animator>(true);

    SetSpinSpeed(minSpinSpeed);
    if (rigAnim) rigAnim->Play(SPIN_1);
    if (tutuAnim) tutuAnim->Play(SPIN_1);

    pathFollower = GetComponent<PathFollower>();
    if (rig) elements = rig->gameObject().GetComponent<CharacterElements>();

    if (character) {
        targetPosition = character->localPosition();
    } else {
        engine::Log::Error("PlayerController on '" + gameObject().name() +
                           "': no character model; steering and checks are off");
    }
    // At gain 1 a drag across the whole width is worth 8.8 units: on 1100 pixels, 0.008 a pixel. A
    // width of 0 gives factor 0, so the target stays put instead of dividing by zero.
    int width = engine::Screen::width();
    screenFactor = width > 0 ? kScreenWidthInWorld / static_cast<float>(width) : 0.0f;
    groundLayer = engine::LayerMask::NameToLayer(GROUND);

    if (!shopManager) shopManager = ShopManager::Instance;
    SetStartBody();
}

// Pick turns a worn id into an index for the given list, or into nothing, and then that piece is
// left as it is. Pieces are only switched on here; none is switched off.
void PlayerController::SetStartBody() {
    if (!elements) {
        engine::Log::Warning("PlayerController.SetStartBody: no costume pieces on the rig");
        return;
    }
    std::array<int, kItemTypeCount> worn{};
    if (ShopManager* shop = ShopManager::Instance.get()) {
        worn = shop->currentIndexs;
    } else {
        engine::Log::Warning("PlayerController.SetStartBody: no wardrobe; wearing item 0");
    }
    CharacterElements& e = *elements;
    auto show = [](const CharacterElements::Pieces& pieces, int id, std::string_view what) {
        if (auto index = CharacterElements::Pick(id, pieces.size(), what))
            if (engine::GameObject* piece = pieces[*index].get()) piece->SetActive(true);
    };
    show(e.hair, worn[static_cast<int>(ItemType::Hair)], "hair");
    show(e.body, worn[static_cast<int>(ItemType::Body)], "body");
    show(e.acce, worn[static_cast<int>(ItemType::Acce)], "accessory");
    int tutuId = worn[static_cast<int>(ItemType::Tutu)];
    if (auto index = CharacterElements::Pick(tutuId, e.tutu.size(), "tutu"))
        if (e.tutuMat) e.tutuMat->mainTexture = e.tutu[*index];
    if (auto index = CharacterElements::Pick(worn[static_cast<int>(ItemType::Tone)],
                                             e.skinColor.size(), "skin tone"))
        if (e.skinTone) e.skinTone->color = e.skinColor[*index];
    if (auto index = CharacterElements::Pick(tutuId, e.tutuColor.size(), "tutu colour"))
        if (tutuParticle) tutuParticle->startColor = e.tutuColor[*index];
}

void PlayerController::Update() {
    if (!levelManager || !levelManager->gameStarted) return;
    if (!character) return;
    if (inputEnabled) InputHandler();
    if (isSpinnig) {
        spinTimer += engine::Time::deltaTime();
        if (spinTimer > spinInterval) {
            SpinAnimation();
            spinTimer = 0;
        }
    }
    PhysicsUpdate();
}

// The drag is applied before the buttons are read: the frame of the press only stores mouseStart,
// so an old pointer position causes no jump, and the frame of the release still applies its last
// movement. The model moves only during a drag, so it may stop short of the target.
void PlayerController::InputHandler() {
    float x = engine::Input::mousePosition().x;
    if (isDragging) {
        // Adds the pointer's change since the last frame, so movement past the bound is not stored
        // and turning back responds at once. On 1100 pixels, 100 of them give 0.8 units on ground
        // and 1.6 on ice.
        targetPosition.x =
            std::clamp(targetPosition.x + (x - mouseStart) * touchMultiplier * screenFactor,
                       -playerBoundX, playerBoundX);
        // The share of the gap closed this frame: damping 10 at 0.02 s gives 0.2. The cap at 1
        // prevents overshooting on a long frame.
        float t = std::clamp(xReverseDamping * engine::Time::deltaTime(), 0.0f, 1.0f);
        character->SetLocalPosition(glm::mix(character->localPosition(), targetPosition, t));
        mouseStart = x;
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        isDragging = true;
        mouseStart = x;
        if (onIce) HitAnimation();
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        isDragging = false;
        if (onIce) WalkAnimation();
    }
}

void PlayerController::PhysicsUpdate() {
    // One probe a frame, taking turns.
    if (engine::Time::frameCount() % 2 != 0)
        CheckAI();
    else
        CheckGround();
}

// While flying or protected this leaves fallTimer and onIce untouched. The sphere starts 1 unit
// above the model's position and travels 2 down. Comparing with onIce makes a change of surface
// act once, not at every probe.
void PlayerController::CheckGround() {
    if (isFlying || !hasFail || !character) return;
    engine::RaycastHit hit;
    bool found = engine::Physics::SphereCast(character->position() + engine::Vector3(0, 1, 0),
                                             kGroundCastRadius, engine::Vector3(0, -1, 0), hit,
                                             kGroundCastDistance, ground);
    if (found && hit.collider) {
        int layer = hit.collider->gameObject().layer();
        if (layer == groundLayer) {
            if (onIce) {
                touchMultiplier = 1;
                SpinAnimation();
                if (tinkerLandIce) tinkerLandIce->Stop();
                isSpinnig = true;
                onIce = false;
                engine::Sound::Play(SoundCue::kIceLeave, *this);
            }
        } else if (!onIce) {
            touchMultiplier = 2;
            if (isDragging)
                HitAnimation();
            else
                WalkAnimation();
            // Otherwise Update's timed spin would replace the walk or hit animation on ice.
            isSpinnig = false;
            PlayEffect(tinkerLandIce);
            onIce = true;
            engine::Sound::Play(SoundCue::kIceEnter, *this);
        }
        fallTimer = 0;
        return;
    }
    // Counted in physics steps so the grace does not depend on the frame rate.
    fallTimer += engine::Time::fixedDeltaTime();
    // Each miss adds one fixed step, and any hit clears the sum. With a step of 0.02 s the eighth
    // miss in a row, at 0.16, passes the limit.
    if (fallTimer > kFallAfter) OnDeath();
}

// The member AI is a layer mask that hides the class of the same name, hence ::AI. The collider
// may sit on a child, so the rival is sought upwards; without one the touched object itself is
// listed. Its side is taken in the model's local space, where x above 0 is right and the rest
// left.
void PlayerController::CheckAI() {
    if (!character) return;
    // Rivals pace by moving their transforms; the probe must see where they are now.
    engine::Physics::SyncTransforms(AI);
    engine::RaycastHit hit;
    bool found =
        engine::Physics::BoxCast(character->position() + castOffset, halfBox, transform().forward(),
                                 hit, engine::Quaternion(1, 0, 0, 0), kRivalCastDistance, AI);
    if (!found || !hit.collider) return;
    engine::GameObject& touched = hit.collider->gameObject();
    ::AI* rival = touched.GetComponentInParent<::AI>();
    engine::GameObject& rivalObject = rival ? rival->gameObject() : touched;
    engine::Vector3 local = character->InverseTransformPoint(rivalObject.transform().position());
    if (local.x > 0)
        kickRight = true;
    else
        kickLeft = true;
    AI_List.emplace_back(&rivalObject);
    // Found once only.
    hit.collider->SetEnabled(false);
    // Only the first rival of a batch starts the wait; KickAI clears the flag for the next batch.
    if (!waitingForKick) {
        waitingForKick = true;
        StartCoroutine(WaitForKick());
    }
}

engine::Routine PlayerController::WaitForKick() {
    // Rivals found in the next checks join the same kick.
    co_await engine::WaitForSeconds(0.1f);
    KickAI();
}

// Handles the whole batch with one sound and one animation, chosen from the sides recorded. A
// rival destroyed during the wait is skipped.
void PlayerController::KickAI() {
    if (!AI_List.empty()) engine::Sound::Play(SoundCue::kRivalKick, *this);
    for (const auto& object : AI_List) {
        if (!object) continue;
        if (::AI* rival = object->GetComponent<::AI>()) rival->OnAIDeath();
        // Restarts the interval so that a timed spin does not soon cut into the kick.
        spinTimer = 0;
    }
    if (kickLeft && kickRight) {
        KickDoubleAnimation();
    } else if (kickLeft) {
        KickLeftAnimation();
    } else if (kickRight) {
        KickRightAnimation();
    }
    kickLeft = kickRight = false;
    AI_List.clear();
    waitingForKick = false;
}

void PlayerController::OnTriggerEnter(engine::Collider& other) {
    if (levelManager && levelManager->gameOver) return;
    engine::GameObject& touched = other.gameObject();
    if (touched.CompareTag(DRESS_INCREASE)) {
        if (!ConsumedWhenTouched(touched)) {
            PlayEffect(shimmeringEffect);
            other.SetEnabled(false);
        } else {
            engine::Destroy(touched);
        }
        UpdateTutuSize(1);
    } else if (touched.CompareTag(DRESS_DECREASE)) {
        // A saw stays in the scene and loses only its collider, so one contact costs one size.
        if (Saw* saw = touched.GetComponentInParent<Saw>()) {
            if (saw->_collider) saw->_collider->SetEnabled(false);
            engine::Sound::Play(SoundCue::kSawHit, *this);
        } else if (!ConsumedWhenTouched(touched)) {
            PlayEffect(shimmeringEffect);
            other.SetEnabled(false);
        } else {
            engine::Destroy(touched);
        }
        UpdateTutuSize(-1);
    }
}

// Only the sign of val counts; a call moves the size by one at most. Shrinking at 0 returns at
// once, while growing at 5 merely sets the same footprint and spin speed again.
void PlayerController::UpdateTutuSize(int val) {
    bool resize = false;
    int size = currentTutu;
    if (val < 0) {
        if (currentTutu == 0) return;
        if (tutuParticle) {
            // Uses the size before the shrink: going from 3 to 2 gives radius 0.84.
            tutuParticle->shapeRadius = static_cast<float>(currentTutu) * 0.28f;
            tutuParticle->Play();
        }
        size = currentTutu - 1;
        resize = true;
    } else if (currentTutu < kMaxTutu) {
        PlayEffect(shimmeringEffect);
        size = currentTutu + 1;
        resize = true;
    }
    if (resize) {
        engine::Sound::Play(val < 0 ? SoundCue::kTutuShrink : SoundCue::kTutuGrow, *this);
        currentTutu = std::clamp(size, 0, kMaxTutu);
        if (tutu) {
            // A tween still running would compete for the same scale. The goal is a fifth per
            // size, so 3 gives 0.6.
            tutuTween_.value.Kill();
            tutuTween_.value =
                engine::DOScale(*tutu, engine::Vector3(1, 1, 1) * (currentTutu * 0.2f), 1);
        }
    }
    if (c_Transform) c_Transform->SetLocalScale(GetTutuSize(currentTutu));
    SetSpinSpeed(0.5f + static_cast<float>(currentTutu) * 0.1f);
}

void PlayerController::EnlaregeTutu() {
    engine::Sound::Play(SoundCue::kTutuGrow, *this);
    currentTutu = kMaxTutu;
    for (std::size_t i = 1; i <= 5 && i < tutuSplit.size(); ++i)
        if (tutuSplit[i]) tutuSplit[i]->SetActive(true);
    SetSpinSpeed(1);
    if (tutu) {
        tutuTween_.value.Kill();
        tutu->SetLocalScale({0, 0, 0});
        tutuTween_.value = engine::DOScale(*tutu, engine::Vector3(1, 1, 1), 1);
    }
    if (c_Transform) c_Transform->SetLocalScale(GetTutuSize(kMaxTutu));
}

// Size 0, like any id outside 1 to 5, gets the smallest footprint, 0.35.
engine::Vector3 PlayerController::GetTutuSize(int id) {
    float s = 0.35f;
    switch (id) {
        case 1:
            s = 0.67f;
            break;
        case 2:
            s = 1.37f;
            break;
        case 3:
            s = 2.05f;
            break;
        case 4:
            s = 2.7f;
            break;
        case 5:
            s = 3.3f;
            break;
        default:
            break;
    }
    return {s, 1, s};
}

void PlayerController::OnDeath() {
    engine::Sound::Play(SoundCue::kFall, *this);
    DeathAnimation();
    inputEnabled = false;
    if (rb) rb->SetUseGravity(true);
    if (pathFollower) pathFollower->SetEnabled(false);
    if (vCam) {
        vCam->Follow.Reset();
        vCam->LookAt.Reset();
    }
    if (levelManager) {
        // Set before LevelFailed, so code called from there already sees the run as over;
        // OnTriggerEnter ignores contacts from here on.
        levelManager->gameOver = true;
        levelManager->LevelFailed();
    } else {
        engine::Log::Error("PlayerController.OnDeath: no level director to report the fall to");
    }
    SetEnabled(false);
}

// Clears the speed left from the fall and puts the follower back at the distance already
// travelled. The component's enabled state and the level's gameOver, both changed by OnDeath, are
// not touched here.
void PlayerController::ResetPlayer() {
    if (rb) {
        rb->SetUseGravity(false);
        rb->SetVelocity({0, 0, 0});
        rb->SetAngularVelocity({0, 0, 0});
    }
    if (pathFollower) {
        pathFollower->SetEnabled(true);
        pathFollower->UpdatePosition(pathFollower->distanceTravelled);
    }
    if (vCam) {
        vCam->Follow = character;
        vCam->LookAt = character;
    }
    SpinAnimation();
    isDragging = false;
    hasFail = false;
    inputEnabled = true;
    // The fall left the timer past its limit; the protection ends with a full grace again.
    fallTimer = 0;
    // A routine left from an earlier revive would end the new protection too soon.
    if (protection_.value.running()) StopCoroutine(protection_.value);
    protection_.value = StartCoroutine(ResetFall());
    if (bubble) {
        // Sizes 0 to 2 keep the bubble's present scale.
        if (currentTutu > 2) bubble->transform().SetLocalScale(GetTutuSize(currentTutu));
        bubble->SetActive(true);
    }
}

// The bubble hides after 2 s, then toggles five times 0.2 s apart, which leaves it shown, and
// hides after another 0.2 s. Falls count again after 2 + 5 × 0.2 + 0.2 = 3.2 s.
engine::Routine PlayerController::ResetFall() {
    auto set = [this](bool shown) {
        if (bubble) bubble->SetActive(shown);
    };
    co_await engine::WaitForSeconds(2);
    set(false);
    for (int i = 0; i < 5; ++i) {
        co_await engine::WaitForSeconds(0.2f);
        if (bubble) bubble->SetActive(!bubble->activeSelf());
    }
    co_await engine::WaitForSeconds(0.2f);
    set(false);
    hasFail = true;
}
