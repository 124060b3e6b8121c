/*
 * Runs the fail screen's two ways on, reviving or restarting the level. Whether FIRST_FAIL exists
 * in the preferences decides the price of a revive: without it Reward runs at once and the key is
 * written, with it Reward waits for the ad's callback. AB_Value decides which buttons DelayStart
 * shows each time the screen is enabled.
 */
#include "game/screens/fail.h"

#include <string>

#include "engine/audio/sound.h"
#include "engine/core/tween.h"
#include "engine/prefs/player_prefs.h"
#include "game/run/run_services.h"
#include "game/run/sound_cues.h"

namespace {

void MoveLabelX(const engine::Ref<engine::RectTransform>& label, float x) {
    if (!label) return;
    engine::Transform& moved = label->transform();
    // Keeps the label's height and sets its depth to 0.
    moved.SetLocalPosition({x, moved.localPosition().y, 0});
}

}  // namespace

void Fail::Awake() {
    engine::Ref<Fail> self = this;
    if (reviveButton)
        reviveButton->onClick.AddListener([self] {
            if (self) self->OnReviveClick();
        });
    if (restartButton)
        restartButton->onClick.AddListener([self] {
            if (self) self->OnRestartClick();
        });
    levelManager = LevelManager::Instance;
    if (!engine::PlayerPrefs::HasKey(FIRST_FAIL)) {
        // The revive will be free: no video icon, the label takes its place.
        if (vidIcon) vidIcon->SetActive(false);
        MoveLabelX(reviveText, 0);
    }
    auto& abValue = RunServices::Get().abValue;
    // DelayStart reads this value, so it has to be set before OnEnable starts the routine. Without
    // a provider it is 0, which leads to the branch without a revive button.
    AB_Value = abValue ? abValue(AB_KEY) : 0;
}

void Fail::OnEnable() {
    StartCoroutine(DelayStart());
}

engine::Routine Fail::DelayStart() {
    if (AB_Value == 1) {
        // The revive is there from the start; the way out comes later.
        co_await engine::WaitForSeconds(1.5f);
        if (restartButton) {
            restartButton->gameObject().SetActive(true);
            engine::DOScale(restartButton->transform(), 1.0f, 0.25f);
        }
        co_return;
    }
    // For any value but 1 the revive is hidden and the restart button appears at once at full
    // size, with no wait or growth.
    if (reviveButton) reviveButton->gameObject().SetActive(false);
    if (restartButton) {
        restartButton->transform().SetLocalScale({1, 1, 1});
        restartButton->gameObject().SetActive(true);
    }
}

void Fail::OnReviveClick() {
    if (!levelManager) return;
    if (engine::PlayerPrefs::HasKey(FIRST_FAIL)) {
        engine::Ref<Fail> self = this;
        levelManager->ShowRewardedAd(
            "RV:Revive:" + std::to_string(levelManager->reviveCount) + ":Level_" +
                std::to_string(levelManager->currentLevel),
            [self] {
                if (self) self->Reward();
            },
            nullptr);
        return;
    }
    Reward();
    if (vidIcon) vidIcon->SetActive(true);
    // Room for the icon on later fail screens.
    MoveLabelX(reviveText, 100);
    // Only the key's presence is tested, not the level stored under it. Once it is written, later
    // revives go through the ad.
    engine::PlayerPrefs::SetInt(FIRST_FAIL, levelManager->currentLevel);
    // Reward has already raised reviveCount, so this event carries the count with the free revive
    // included.
    levelManager->SendEvent("Free:Revive:" + std::to_string(levelManager->reviveCount) + ":Level_" +
                            std::to_string(levelManager->currentLevel));
}

void Fail::OnRestartClick() {
    if (levelManager) levelManager->RestartLevel();
}

void Fail::Reward() {
    if (!levelManager) return;
    engine::Sound::Play(SoundCue::kRevive, *this);
    // Raised before ResumeLevel, so the level resumes with this revive already counted.
    levelManager->reviveCount += 1;
    levelManager->ResumeLevel();
    levelManager->SendEvent("Revive");
}
