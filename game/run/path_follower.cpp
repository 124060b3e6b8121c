/*
 * Carries the player along a chain of paths and through the finishing flight. Update advances
 * along the current path, hops to the next when it runs out, and calls OnPathEnd when none is
 * left. While isFlying is set on the PlayerController, Update leaves the transform to the tweens
 * and coroutines. The finish runs from OnPathEnd through OnPushPoint to EndTap, whose landing
 * point becomes the multiplier given to LevelManager's LevelSuccess. Taps during that flight fill
 * a bar that stretches its distance.
 */
#include "game/run/path_follower.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/sound.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "game/run/level_manager.h"
#include "game/run/player_controller.h"
#include "game/run/sound_cues.h"
#include "game/shop/shop_manager.h"

namespace {

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

void PathFollower::Start() {
    playerController = GetComponent<PlayerController>();
    levelManager = LevelManager::Instance;
    if (paths.empty() || !paths.front().creator) {
        engine::Log::Error("PathFollower on \"" + gameObject().name() +
                           "\": the chain of paths is empty");
        SetEnabled(false);
        return;
    }
    distanceTravelled = totalDistanceTravelled = paths.front().startDistance;
    // Path 0 is taken here, which is why currentPath, the index of the next path to hop to, begins
    // at 1.
    pathCreator = paths.front().creator;
    jumpPower = paths.front().endJumpPower;
    // The first path is left one unit before its end; HopToNextPath uses the full length for the
    // later ones.
    trackLength = pathCreator->length() - 1;
}

void PathFollower::Update() {
    float dt = engine::Time::deltaTime();
    if (levelManager && playerController && pathCreator && levelManager->gameStarted &&
        !playerController->isFlying) {
        if (totalDistanceTravelled >= levelManager->pathLength && !levelManager->gameOver)
            levelManager->gameOver = true;
        if (distanceTravelled < trackLength) {
            UpdateDistance(speed * dt);
            UpdatePosition(distanceTravelled);
        } else if (currentPath < static_cast<int>(paths.size())) {
            HopToNextPath();
        } else {
            // isFlying is set afterwards so that the finish starts once. Unlike a hop, the finish
            // does not clear it on landing.
            OnPathEnd();
            playerController->isFlying = true;
        }
    }
    if (takeInput) {
        if (engine::Input::GetMouseButtonDown(0)) {
            // A tap adds 0.1 and the bar drains 0.2 a second, so two taps a second hold it level.
            barEnd = Clamp01(barEnd + 0.1f);
            engine::Sound::Play(SoundCue::kFinishTap, *this);
        } else {
            barEnd = Clamp01(barEnd - 0.2f * dt);
        }
        // Follows barEnd smoothly: a frame of 0.02 s closes a fifth of the gap, so from 0 towards
        // 0.5 it reaches 0.1. The clamp stops a frame longer than 0.1 s from overshooting.
        endDelta = endDelta + (barEnd - endDelta) * Clamp01(dt * 10);
        if (levelManager && levelManager->sideBarFiller)
            levelManager->sideBarFiller->SetFillAmount(endDelta);
    }
}

void PathFollower::OnDestroy() {
    // A scene change in the middle of the slow motion must not leave the game slowed.
    if (slowMotion_) engine::Time::SetTimeScale(1);
}

void PathFollower::UpdatePosition(float _value) {
    if (!pathCreator) return;
    transform().SetPosition(pathCreator->GetPointAtDistance(_value));
    transform().SetRotation(pathCreator->GetRotationAtDistance(_value));
}

void PathFollower::UpdateDistance(float _value) {
    distanceTravelled += _value;
    totalDistanceTravelled += _value;
}

float PathFollower::SetEase(float t) {
    // Starts slowly and finishes fast: halfway through, only 0.0625 of the way is covered.
    return t * t * t * t;
}

void PathFollower::HopToNextPath() {
    const Path& entry = paths[currentPath];
    if (!entry.creator) {
        engine::Log::Error("PathFollower: path " + std::to_string(currentPath) +
                           " of the chain is missing");
        // Jumping to the end of the chain makes the next Update begin the finish instead of
        // logging this error every frame.
        currentPath = static_cast<int>(paths.size());
        return;
    }
    playerController->isFlying = true;
    engine::Sound::Play(SoundCue::kHop, *this);
    pathCreator = entry.creator;
    trackLength = pathCreator->length();
    // totalDistanceTravelled is left alone, so neither the hop nor the skipped startDistance
    // counts as progress.
    distanceTravelled = entry.startDistance;
    nextPath = pathCreator->GetPointAtDistance(distanceTravelled);
    nextRot = pathCreator->GetRotationAtDistance(distanceTravelled);
    // The hop takes 0.8 of the time the straight distance would need at running speed: 20 units at
    // speed 10 take 1.6 s. It has to be set before the tweens and LandAnimation, which all use it.
    jumpTime = glm::length(nextPath - transform().position()) / speed * 0.8f;
    if (playerController->tinkerWings) playerController->tinkerWings->Play();
    engine::DORotateQuaternion(transform(), nextRot, jumpTime);
    StartCoroutine(LandAnimation());
    engine::DOJump(transform(), nextPath + engine::Vector3(0, -0.2f, 0), jumpPower, 1, jumpTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] {
            if (playerController) playerController->isFlying = false;
            // Advanced only on landing; until then isFlying keeps Update from hopping again.
            currentPath += 1;
        });
}

engine::Routine PathFollower::LandAnimation() {
    // Timed around the landing: for a 1.6 s hop, the landing animation starts at 1.4 s, the wings
    // stop at 1.6 s and the spin begins at 1.7 s.
    co_await engine::WaitForSeconds(jumpTime - 0.2f);
    if (playerController) playerController->LandAnimation();
    co_await engine::WaitForSeconds(0.2f);
    if (playerController && playerController->tinkerWings) playerController->tinkerWings->Stop();
    co_await engine::WaitForSeconds(0.1f);
    if (playerController) playerController->SpinAnimation();
}

void PathFollower::OnPathEnd() {
    // Needs no null test because Update, the caller, has already checked playerController.
    playerController->inputEnabled = false;
    if (playerController->character)
        engine::DOLocalMove(*playerController->character, {0, 0, 0}, 2.0f);
    engine::DORotateQuaternion(transform(), engine::Quaternion(1, 0, 0, 0), 2.0f);
    engine::DOMove(transform(), transform().position() + engine::Vector3(0, 3, 10), 0.4f)
        .OnComplete([this] { OnPushPoint(); });
    StartCoroutine(SlowMotionAtEnd(0.2f));
}

engine::Routine PathFollower::SlowMotionAtEnd(float val) {
    // The waits use real time because scaled ones would be stretched by the slow motion itself:
    // 0.5 s at scale 0.2 would last 2.5 s.
    co_await engine::WaitForSecondsRealtime(0.2f);
    slowMotion_ = true;
    engine::Time::SetTimeScale(val);
    co_await engine::WaitForSecondsRealtime(0.5f);
    while (engine::Time::timeScale() < 1) {
        // Rises by 1 per real second, so the climb from 0.2 takes about 0.8 s; the assignment
        // after the loop trims any overshoot.
        engine::Time::SetTimeScale(engine::Time::timeScale() + engine::Time::unscaledDeltaTime());
        co_await engine::NextFrame();
    }
    engine::Time::SetTimeScale(1);
    slowMotion_ = false;
}

void PathFollower::OnPushPoint() {
    takeInput = true;
    engine::Sound::Play(SoundCue::kFinishFlight, *this);
    int tutuSize = playerController ? playerController->currentTutu : 0;
    // Both values must be set before EndTap starts, since it reads them. A currentTutu of 5 gives
    // 20 extra units and a flight of 2.5 s.
    endJumpDis = static_cast<float>(tutuSize) * 4;
    endJumpTime = static_cast<float>(tutuSize) * 0.2f + 1.5f;
    if (levelManager) levelManager->OpenSideBar();
    StartCoroutine(EndTap());
    if (!playerController) return;
    if (auto& particle = playerController->endTutuParticle) {
        int tutuId = ShopManager::Instance ? ShopManager::Instance->currentIndexs[3] : 0;
        const auto& elements = playerController->elements;
        if (elements && tutuId >= 0 && tutuId < static_cast<int>(elements->tutuColor.size()))
            particle->startColor = elements->tutuColor[tutuId];
        particle->startLifetime = endJumpTime;
        particle->Play();
    }
    // Shrinks over the same time and along the same fourth-power curve as the change of height in
    // EndTap.
    if (playerController->tutu)
        engine::DOScale(*playerController->tutu, 0.0f, endJumpTime).SetEase(engine::Ease::InQuart);
}

engine::Routine PathFollower::EndTap() {
    engine::Vector3 init = transform().position();
    engine::Ref<engine::Transform> platform =
        playerController ? playerController->endPlatform : nullptr;
    if (!platform)
        engine::Log::Error(
            "PathFollower: the player has no end platform; landing counts from the push point");
    engine::Vector3 end = platform ? platform->position() : init;
    // The flight aims 45 units past the platform plus endJumpDis, at the platform's height.
    engine::Vector3 dis = (end + engine::Vector3(0, 0, endJumpDis + 45)) - init;
    engine::Vector3 currentPos = init;
    float timeElapsed = 0;
    float disZ = dis.z;
    float initSpeed = playerController ? playerController->GetSpinSpeed() : 0;
    while (timeElapsed < endJumpTime) {
        float dt = engine::Time::deltaTime();
        float t = timeElapsed / endJumpTime;
        currentPos.y = init.y + dis.y * SetEase(t);
        // The forward distance eases towards a goal that a full bar raises by 30 units, so tapping
        // changes the flight without a jump in position.
        disZ = disZ + ((dis.z + endDelta * 30) - disZ) * Clamp01(dt * 10);
        currentPos.z = init.z + t * disZ;
        transform().SetPosition(currentPos);
        // Worked out from the speed read before the loop, so the boost does not build up frame by
        // frame.
        if (playerController) playerController->SetSpinSpeed(initSpeed + endDelta * 0.5f);
        timeElapsed += dt;
        if (playerController && playerController->endTutuParticle && playerController->tutu)
            playerController->endTutuParticle->shapeRadius =
                playerController->tutu->localScale().x * 1.4f;
        co_await engine::NextFrame();
    }
    takeInput = false;
    if (levelManager) levelManager->CloseSideBar();
    co_await engine::WaitForSeconds(1.0f);
    // Read again because the platform may have moved during the flight and the wait.
    if (platform) end = platform->position();
    // Each 10 units past the platform, begun or complete, is worth one step: landing 62 units
    // beyond gives 7.
    int x = static_cast<int>(std::ceil((transform().position().z - end.z) / 10.0f));
    engine::Sound::Play(SoundCue::kMultiplier, *this);
    if (levelManager) levelManager->LevelSuccess(x);
    if (playerController && playerController->endTutuParticle)
        playerController->endTutuParticle->Stop();
}
