#pragma once
// The director of one level scene: the run's display, its coins, its end (success or
// failure) and the small services the screens call (ads, level loading, prompts).
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class GameManager;
class PathFollower;
class PlayerController;

// What the director asks of the success screen; the screen's component implements it.
class SuccessScreen {
  public:
    virtual ~SuccessScreen() = default;
    virtual void UpdateGetButton(int coins) = 0;
};

class LevelManager : public engine::Behaviour<LevelManager> {
  public:
    using Callback = std::function<void()>;

    // Copying needs the full types of the session, follower and player, which this header
    // only names; so the copy is made where they are known.
    LevelManager() = default;
    LevelManager(const LevelManager&);
    ~LevelManager() override;
    std::unique_ptr<engine::Component> Clone() const override;

    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Button> coinButton;
    engine::Ref<engine::Transform> coinTarget;
    engine::Ref<engine::Image> ProgressBar;
    engine::Ref<engine::GameObject> shopPanel;
    engine::Ref<engine::GameObject> IAPPanel;
    engine::Ref<engine::GameObject> coinPrompt;
    engine::Ref<engine::GameObject> enoughCoinPrompt;
    engine::Ref<engine::GameObject> adsText;
    engine::Ref<engine::GameObject> dailyGiftDemo;
    engine::Ref<engine::GameObject> successPanel;
    engine::Ref<engine::GameObject> failPanel;
    engine::Ref<engine::GameObject> bonusPanel;
    engine::Ref<engine::GameObject> giftPanel;
    engine::Ref<engine::GameObject> FTUEPanel;
    engine::Ref<engine::GameObject> sideBar;
    engine::Ref<engine::Image> sideBarFiller;
    engine::Ref<engine::Image> humanBar;
    engine::Ref<engine::Text> unlockText;
    // The wardrobe preview (a component implementing WardrobePreview), handed to the wardrobe.
    engine::Ref<engine::Component> previewWindow;
    // The success screen's component on successPanel (one implementing SuccessScreen).
    engine::Ref<engine::Component> success;
    engine::Ref<GameManager> gameManager;
    engine::Ref<PathFollower> playerPath;
    engine::Ref<PlayerController> playerController;
    int coinCount = 0;
    int currentGift = 0;
    int numberOfLevel = 1;
    bool eventSent = false;
    bool humanBarUpdated = false;
    int totalCoin = 0;
    int currentLevel = 0;
    float pathLength = 0;
    bool gameStarted = false;
    bool gameOver = false;
    int reviveCount = 0;
    std::array<int, 9> giftLevel{0, 3, 5, 9, 13, 15, 18, 21, 25};
    float humanBarMin = 0;
    float humanBarMax = 0;

    static engine::Ref<LevelManager> Instance;

    void AddCoin(int _coin, bool onLevel);
    void CallStartEvent();
    void LevelSuccess(int x);
    void LevelFailed();
    void ResumeLevel();
    void RestartLevel();
    void LoadNextLevel();
    void HumanBar();
    void SendEvent(const std::string& message);
    void ShowRewardedAd(const std::string& message, Callback onComplete, Callback onFail);
    void ShowInterstitialAd();
    void ShowAdsFailedText();
    void UpdateProgressBar();
    void OpenSideBar();
    void CloseSideBar();
    void OpenShopPanel();
    void CloseShopPanel();
    void OpenIAP();
    void CloseIAP();
    void ShowCoinPrompt();
    void HideCoinPrompt();
    void ShowFTUEPrompt();
    void OpenEnoughCoinPrompt();
    void OpenDailyGiftDemo();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Routine HideAdsText();
    // Shows a panel and grows it from nothing.
    static void ShowGrowing(engine::GameObject& panel, float duration);
    // Build index of the level GameManager.currentLevel names.
    int LevelBuildIndex() const;

    bool duplicate_ = false;
    // Coins the last failure banked; a revive takes them back so the run banks them once.
    int bankedAtFailure_ = 0;
    // Unscaled time the run started at; negative until it has.
    float runStartedAt_ = -1;
    // Records the run's outcome in the trace, for scenarios and reports.
    void TraceOutcome(const char* outcome, int multiplier) const;
};
