/*
 * Takes a level scene from its start to its outcome and on to the next scene load. Awake claims
 * the shared Instance, then Start copies the saved progress out of GameManager and measures the
 * track that Update's progress bar is filled against. A run ends through LevelSuccess or
 * LevelFailed, which open the matching panel; eventSent lets one outcome be reported until
 * ResumeLevel reopens the run. Ads and reports go through the optional callbacks in RunServices,
 * each tested before it is called. The scene's panels and texts are optional too, so a scene
 * without one skips that step.
 */
#include "game/run/level_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/sound.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/run/game_manager.h"
#include "game/run/path_follower.h"
#include "game/run/player_controller.h"
#include "game/run/run_services.h"
#include "game/run/sound_cues.h"
#include "game/shop/shop_manager.h"

// Empty before Awake claims it and again once its owner is destroyed, so readers have to test it.
engine::Ref<LevelManager> LevelManager::Instance;

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The screens after a run play over quieter music.
void ShowScreen(const engine::Ref<engine::GameObject>& panel) {
    Show(panel, true);
    engine::Sound::SetMusicDucked(true);
}

}  // namespace

void LevelManager::Awake() {
    if (Instance && Instance.get() != this) {
        // The flag makes Start return at once if it still runs on the object being destroyed, so
        // the second copy does not restart the music or open prompts.
        duplicate_ = true;
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    if (coinButton) coinButton->onClick.AddListener([this] { OpenIAP(); });
    if (ShopManager::Instance) ShopManager::Instance->previewWindow = previewWindow;
    gameManager = GameManager::Instance;
}

void LevelManager::Start() {
    if (duplicate_) return;
    playerController = PlayerController::Instance;
    if (playerController) playerPath = playerController->GetComponent<PathFollower>();
    // Each path counts from its startDistance to one unit before its end, and the whole loses 2
    // more. Paths of length 50 and 40 starting at 0 and 5 give 49 + 34 - 2 = 81. PathFollower
    // compares its total distance with this to raise gameOver.
    pathLength = 0;
    if (playerPath)
        for (const auto& entry : playerPath->paths)
            if (entry.creator) pathLength += entry.creator->length() - entry.startDistance - 1;
    pathLength -= 2;
    if (successPanel)
        for (const auto& component : successPanel->components())
            if (dynamic_cast<SuccessScreen*>(component.get())) {
                success = component.get();
                break;
            }
    if (gameManager) {
        numberOfLevel = gameManager->numberOfLevel;
        // The stored level counts from 0 and this copy from 1. LevelSuccess advances the stored
        // one only, so its reports still name the level just played.
        currentLevel = gameManager->currentLevel + 1;
        currentGift = gameManager->currentGift;
        totalCoin = gameManager->totalCoin;
    } else {
        engine::Log::Warning("LevelManager: no GameManager; the level runs without saved progress");
        currentLevel = 1;
    }
    bool bonus = gameManager && gameManager->isPlayingBonus;
    if (coinText) coinText->SetText(std::to_string(totalCoin));
    if (levelText) levelText->SetText(bonus ? "" : std::to_string(currentLevel));
    eventSent = false;
    coinCount = 0;
    if (currentLevel == 2) OpenDailyGiftDemo();
    if (totalCoin >= 550) OpenEnoughCoinPrompt();
    reviveCount = 0;
    engine::Sound::PlayMusic(SoundCue::kTheme);
    engine::Sound::SetMusicDucked(false);
}

void LevelManager::Update() {
    // Stamped on the first frame that sees gameStarted; the negative value marks a run not yet
    // begun. Unscaled time keeps the slow motion at the finish from shortening the measured run.
    if (gameStarted && runStartedAt_ < 0) runStartedAt_ = engine::Time::unscaledTime();
    UpdateProgressBar();
}

void LevelManager::OnDestroy() {
    // A duplicate being destroyed fails this test and leaves the real instance registered.
    if (Instance.get() == this) Instance.Reset();
}

// Changes the running totals and the display but saves nothing; callers that want the coins kept
// also call GameManager's SaveCoin. Only coins added with onLevel enter coinCount, which the
// multiplier in LevelSuccess works on.
void LevelManager::AddCoin(int _coin, bool onLevel) {
    totalCoin += _coin;
    if (coinText) coinText->SetText(std::to_string(totalCoin));
    if (onLevel) coinCount += _coin;
    engine::Trace::Emit("coin", {{"added", _coin},
                                 {"onLevel", onLevel},
                                 {"coinCount", coinCount},
                                 {"totalCoin", totalCoin}});
}

void LevelManager::CallStartEvent() {
    bool bonus = gameManager && gameManager->isPlayingBonus;
    engine::Trace::Emit("run", {{"op", "start"}, {"level", bonus ? -1 : currentLevel}});
    // A bonus run is reported as level -1, here and in the outcome reports, to keep it apart from
    // the numbered levels.
    if (auto& report = RunServices::Get().levelStarted) report(bonus ? -1 : currentLevel);
}

void LevelManager::TraceOutcome(const char* outcome, int multiplier) const {
    bool bonus = gameManager && gameManager->isPlayingBonus;
    nlohmann::json fields = {
        {"op", outcome},
        {"level", bonus ? -1 : currentLevel},
        {"coins", coinCount},
        {"tutu", playerController ? playerController->currentTutu : 0},
        {"seconds", runStartedAt_ < 0 ? 0.0f : engine::Time::unscaledTime() - runStartedAt_}};
    // LevelFailed passes 0, which leaves the field out of the record.
    if (multiplier > 0) fields["multiplier"] = multiplier;
    engine::Trace::Emit("run", std::move(fields));
}

void LevelManager::LevelSuccess(int x) {
    // Must come before isPlayingBonus is cleared below, or a bonus run would be traced under an
    // ordinary level number.
    TraceOutcome("success", x);
    // Coins picked up in the run are already in totalCoin, so only the extra is added: 20 coins at
    // x = 3 add 40.
    int bonusCoins = (x - 1) * coinCount;
    AddCoin(bonusCoins, false);
    if (gameManager) gameManager->SaveCoin(bonusCoins);
    if (success)
        if (auto* screen = dynamic_cast<SuccessScreen*>(success.get()))
            screen->UpdateGetButton(coinCount);
    ShowInterstitialAd();

    if (successPanel) {
        engine::Ref<engine::GameObject> panel = successPanel;
        engine::Sequence a = engine::MakeSequence();
        a.AppendInterval(1.0f);
        a.Append(
            engine::DOScale(panel->transform(), 1.0f, 0.25f).OnComplete([this] { HumanBar(); }));
        // The callback holds its own reference to the panel. It runs after the one second pause
        // and the quarter second of scaling, and HumanBar is called when the scaling ends.
        a.OnComplete([panel] { ShowScreen(panel); });
        a.SetLink(*this);
    }
    bool bonus = gameManager && gameManager->isPlayingBonus;
    // True for levels 7, 12, 17 and so on; the first test rules out level 2, which also fits the
    // remainder. A bonus run does not offer another.
    if (currentLevel > 5 && (currentLevel - 2) % 5 == 0 && !bonus && bonusPanel) {
        engine::Ref<engine::GameObject> panel = bonusPanel;
        engine::Sequence b = engine::MakeSequence();
        b.AppendInterval(1.0f);
        b.Append(engine::DOScale(panel->transform(), 1.0f, 0.25f));
        b.OnComplete([panel] { ShowScreen(panel); });
        b.SetLink(*this);
    }

    // What follows happens once per run: a second call neither advances the stored level nor
    // reports again.
    if (eventSent) return;
    eventSent = true;
    auto& services = RunServices::Get();
    if (!gameManager) {
        if (services.levelComplete) services.levelComplete(currentLevel);
        return;
    }
    // The stored level moves on after a bonus run as well, and stops at kMaxStoredLevel.
    gameManager->currentLevel =
        std::min(gameManager->currentLevel + 1, GameManager::kMaxStoredLevel);
    gameManager->UpdateLevel();
    if (gameManager->isPlayingBonus) {
        gameManager->isPlayingBonus = false;
        if (services.levelComplete) services.levelComplete(-1);
    } else if (services.levelComplete) {
        services.levelComplete(currentLevel);
    }
}

void LevelManager::LevelFailed() {
    // Traced before the block below because that block sets eventSent and clears isPlayingBonus,
    // and the trace depends on both.
    if (!eventSent) TraceOutcome("fail", 0);
    if (!eventSent) {
        eventSent = true;
        auto& services = RunServices::Get();
        if (gameManager && gameManager->isPlayingBonus) {
            gameManager->isPlayingBonus = false;
            if (services.levelFailed) services.levelFailed(-1);
        } else {
            // A failed ordinary run keeps its coins, while a failed bonus run saves none here. The
            // amount is remembered so that ResumeLevel can undo it: 15 saved now becomes -15 on a
            // revive.
            if (gameManager) gameManager->SaveCoin(coinCount);
            bankedAtFailure_ = gameManager ? coinCount : 0;
            if (services.levelFailed) services.levelFailed(currentLevel);
        }
    }
    if (playerPath) playerPath->SetEnabled(false);
    if (playerController) playerController->SetEnabled(false);

    if (failPanel) {
        engine::Ref<engine::GameObject> panel = failPanel;
        engine::Sequence sequence = engine::MakeSequence();
        sequence.AppendInterval(1.0f);
        sequence.Append(engine::DOScale(panel->transform(), 1.0f, 0.25f).OnComplete([this] {
            ShowInterstitialAd();
        }));
        sequence.OnComplete([panel] { ShowScreen(panel); });
        sequence.SetLink(*this);
    }
}

void LevelManager::ResumeLevel() {
    // Reopened so that the continued run can report and save its own outcome.
    eventSent = false;
    gameOver = false;
    // The failure banked this run's coins; the run goes on and its next outcome banks them.
    if (gameManager && bankedAtFailure_ != 0) gameManager->SaveCoin(-bankedAtFailure_);
    // Cleared so that another ResumeLevel without a new failure does not take the coins back
    // twice.
    bankedAtFailure_ = 0;
    Show(failPanel, false);
    engine::Sound::SetMusicDucked(false);
    if (playerController) {
        playerController->SetEnabled(true);
        playerController->ResetPlayer();
    }
}

int LevelManager::LevelBuildIndex() const {
    int levels = gameManager ? gameManager->numberOfLevel : numberOfLevel;
    int level = gameManager ? gameManager->currentLevel : currentLevel;
    if (levels < 1) levels = 1;
    // Levels repeat once the list runs out, and their build indices begin at 1. With 10 levels,
    // stored level 12 gives 12 % 10 + 1 = 3. Adding levels before the second remainder keeps a
    // negative level in range: -1 gives 10. The minimum of 1 above prevents a division by zero.
    return ((level % levels) + levels) % levels + 1;
}

void LevelManager::RestartLevel() {
    ShowInterstitialAd();
    engine::SceneManager::LoadScene(LevelBuildIndex());
}

void LevelManager::LoadNextLevel() {
    // Loads by the same index as RestartLevel. It opens the next level because LevelSuccess has
    // already advanced the stored level, whereas a failure leaves that number alone.
    engine::SceneManager::LoadScene(LevelBuildIndex());
}

void LevelManager::HumanBar() {
    // The bar is filled once per scene, so a repeated LevelSuccess cannot advance the gift twice.
    if (humanBarUpdated) return;
    humanBarUpdated = true;
    // giftLevel has nine entries, so 7 is the last gift with a following entry to measure towards.
    // Past it the bar is simply shown full.
    if (currentGift > 7 || currentGift < 0) {
        if (humanBar) humanBar->SetFillAmount(1);
        if (unlockText) unlockText->gameObject().SetActive(false);
        return;
    }
    float a = static_cast<float>(giftLevel[currentGift]);
    float b = static_cast<float>(giftLevel[currentGift + 1]);
    float d = b - a;
    // The bar moves by one level's share of the gap between two gift levels. For gift 1 the gap
    // runs from 3 to 5, so level 4 fills it from 0 to 0.5 and level 5 from 0.5 to 1, which opens
    // the gift.
    humanBarMin = (static_cast<float>(currentLevel) - a - 1) / d;
    humanBarMax = (static_cast<float>(currentLevel) - a) / d;
    engine::Ref<engine::Image> bar = humanBar;
    engine::Ref<engine::Text> label = unlockText;
    engine::Tween fill = engine::DOValue(humanBarMin, humanBarMax, 0.5f, [bar, label](float value) {
        if (bar) bar->SetFillAmount(value);
        // Halves go to the even neighbour, as the default rounding does.
        if (label) label->SetText(std::to_string(std::lrint(value * 100.0f)) + "% UNLOCK");
    });
    fill.SetLink(*this);
    fill.OnComplete([this] {
        // The margin below 1 allows for float rounding. Without a humanBar there is no fill to
        // read and the gift is not handed out.
        if (!humanBar || humanBar->fillAmount() <= 0.99f) return;
        Show(giftPanel, true);
        if (gameManager) {
            gameManager->currentGift += 1;
            gameManager->UpdateGift();
        }
        if (giftPanel) engine::DOScale(giftPanel->transform(), 1.0f, 0.25f);
    });
}

void LevelManager::SendEvent(const std::string& message) {
    if (auto& send = RunServices::Get().designEvent) send(message);
}

void LevelManager::ShowRewardedAd(const std::string& message, Callback onComplete,
                                  Callback onFail) {
    auto& show = RunServices::Get().showRewarded;
    if (!show) return;  // no controller yet: no request, no callback
    // The ad may finish after this component is gone, so the callbacks test this reference before
    // using it. onComplete and onFail run either way and must guard whatever they capture
    // themselves.
    engine::Ref<LevelManager> self = this;
    show(
        "",
        [self, message, onComplete, onFail](bool giveReward) {
            if (giveReward) {
                if (self) self->SendEvent(message);
                if (onComplete) onComplete();
            } else if (onFail) {
                onFail();
            }
        },
        [self] {
            // This path only shows the notice; onFail is kept for an ad that ran but gave no
            // reward.
            if (self) self->ShowAdsFailedText();
        });
}

void LevelManager::ShowInterstitialAd() {
    if (auto& show = RunServices::Get().showInterstitial) show("interstitial");
}

void LevelManager::ShowAdsFailedText() {
    if (!adsText) return;
    adsText->SetActive(true);
    StartCoroutine(HideAdsText());
}

engine::Routine LevelManager::HideAdsText() {
    co_await engine::WaitForSeconds(1.0f);
    Show(adsText, false);
}

void LevelManager::UpdateProgressBar() {
    if (!ProgressBar || !playerController || !playerController->pathFollower) return;
    // A track too short to measure counts as run at once.
    float progress =
        pathLength > 0 ? playerController->pathFollower->totalDistanceTravelled / pathLength : 1;
    ProgressBar->SetFillAmount(progress);
}

void LevelManager::ShowGrowing(engine::GameObject& panel, float duration) {
    panel.SetActive(true);
    // Sets only the target scale, so the panel grows visibly only if it was left small beforehand.
    engine::DOScale(panel.transform(), 1.0f, duration);
}

void LevelManager::OpenSideBar() {
    Show(sideBar, true);
}
void LevelManager::CloseSideBar() {
    Show(sideBar, false);
}
void LevelManager::OpenShopPanel() {
    Show(shopPanel, true);
}
void LevelManager::CloseShopPanel() {
    Show(shopPanel, false);
}
void LevelManager::OpenIAP() {
    Show(IAPPanel, true);
}
void LevelManager::CloseIAP() {
    Show(IAPPanel, false);
}

void LevelManager::ShowCoinPrompt() {
    if (coinPrompt) ShowGrowing(*coinPrompt, 0.15f);
}

void LevelManager::HideCoinPrompt() {
    if (!coinPrompt) return;
    // Back to zero so that the next ShowGrowing has something to grow from.
    coinPrompt->transform().SetLocalScale({0, 0, 0});
    coinPrompt->SetActive(false);
}

void LevelManager::ShowFTUEPrompt() {
    // Stored level 1 is the one Start displays as 2.
    if (gameManager && gameManager->currentLevel == 1 && FTUEPanel) ShowGrowing(*FTUEPanel, 0.25f);
}

void LevelManager::OpenEnoughCoinPrompt() {
    if (engine::PlayerPrefs::HasKey("ecp")) return;
    if (enoughCoinPrompt) ShowGrowing(*enoughCoinPrompt, 0.15f);
    // Written even when no prompt is assigned, so the 550 coin check in Start leads here to effect
    // once per set of saved preferences.
    engine::PlayerPrefs::SetInt("ecp", 1);
}

void LevelManager::OpenDailyGiftDemo() {
    // While this key is absent, the demo opens on every start at level 2 and the coin button is
    // turned off with it.
    if (engine::PlayerPrefs::HasKey("demo")) return;
    Show(dailyGiftDemo, true);
    if (coinButton) coinButton->SetInteractable(false);
}

LevelManager::LevelManager(const LevelManager&) = default;
LevelManager::~LevelManager() = default;

std::unique_ptr<engine::Component> LevelManager::Clone() const {
    return std::make_unique<LevelManager>(*this);
}
