/*
 * Offers the bonus level and, once the ad is rewarded, moves the run into its scene. Awake picks
 * the scene and wires the buttons; PlayBonusLevel asks for the ad, and its callback runs
 * BonusLevelInit, which corrects the run's state before loading. switching_ is set there and stops
 * any further switch from this component.
 */
#include "game/screens/bonus_level.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "game/run/game_manager.h"
#include "game/run/level_manager.h"
#include "game/screens/success.h"

void BonusLevel::Awake() {
    // The listeners hold a Ref, not a bare pointer, so a click after the component is gone does
    // nothing.
    engine::Ref<BonusLevel> self = this;
    if (playButton)
        playButton->onClick.AddListener([self] {
            if (self) self->PlayBonusLevel();
        });
    if (loseButton)
        loseButton->onClick.AddListener([self] {
            if (self) self->LoseIt();
        });
    levelManager = LevelManager::Instance;
    gameManager = GameManager::Instance;
    // Level 7 leads to scene 51 and level 8 to 52; with no level manager the even scene is taken.
    bool odd = levelManager && levelManager->currentLevel % 2 != 0;
    level = odd ? kOddLevelScene : kEvenLevelScene;
}

void BonusLevel::Start() {
    StartCoroutine(ShowLoseButton());
}

engine::Routine BonusLevel::ShowLoseButton() {
    co_await engine::WaitForSeconds(1.5f);
    // Tested after the wait, since the button may have been destroyed during those 1.5 seconds.
    if (!loseButton) co_return;
    loseButton->gameObject().SetActive(true);
    engine::DOScale(loseButton->transform(), 1.0f, 0.25f);
}

void BonusLevel::Update() {
    if (ray) ray->transform().Rotate({0, 0, 20.0f * engine::Time::deltaTime()});
}

void BonusLevel::PlayBonusLevel() {
    if (!levelManager || switching_) return;
    engine::Ref<BonusLevel> self = this;
    levelManager->ShowRewardedAd(
        "RV:Bonus_Level:Level_" + std::to_string(levelManager->currentLevel),
        [self] {
            if (self) self->BonusLevelInit();
        },
        nullptr);
}

void BonusLevel::BonusLevelInit() {
    // A second reward callback ends here, so the level count below is lowered only once.
    if (switching_) return;
    if (!gameManager || !levelManager) {
        engine::Log::Warning(
            "BonusLevel: no session or level director; the bonus level is not played");
        return;
    }
    switching_ = true;
    // The success screen's base coins are banked by its own buttons; leaving through the
    // bonus level must not lose them.
    if (auto* screen = dynamic_cast<Success*>(levelManager->success.get())) screen->KeepBaseCoins();
    gameManager->isPlayingBonus = true;
    // The success already counted the level; the bonus level's own success counts it again.
    gameManager->currentLevel = std::max(gameManager->currentLevel - 1, 0);
    gameManager->UpdateLevel();
    levelManager->SendEvent("Bonus_Level");
    engine::SceneManager::LoadScene(level);
}

void BonusLevel::LoseIt() {
    gameObject().SetActive(false);
}
