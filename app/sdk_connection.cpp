#include <functional>
#include <string>

#include "app/game_wiring.h"
#include "game/run/game_manager.h"
#include "game/run/run_services.h"
#include "game/run/stand_in_services.h"
#include "sdk/ab_manager.h"
#include "sdk/quor_vesk_kit_wrapper.h"
#include "services/game_analytics.h"

// Points the run's outside services at the publisher SDK layer. A controller that does
// not exist yet (the kit is not ready) serves nothing and never calls back.
void ConnectSdkLayer() {
    using QuorSdk::QuorVeskKitWrapper;
    auto& run = RunServices::Get();
    run.showRewarded = [](const std::string& placement, std::function<void(bool)> onClosed,
                          RunServices::Callback onFailed) {
        if (auto* rewarded = QuorVeskKitWrapper::RewardedAd.get())
            rewarded->ShowRewardedAd(placement, std::move(onClosed), std::move(onFailed));
    };
    run.showInterstitial = [](const std::string& placement) {
        if (auto* interstitial = QuorVeskKitWrapper::InterstitialAd.get())
            interstitial->ShowInterstitialAd(placement);
    };
    run.levelStarted = [](int level) {
        if (QuorVeskKitWrapper::Analytics) QuorVeskKitWrapper::Analytics->LevelStarted(level);
    };
    run.levelComplete = [](int level) {
        if (QuorVeskKitWrapper::Analytics) QuorVeskKitWrapper::Analytics->LevelComplete(level);
    };
    run.levelFailed = [](int level) {
        if (QuorVeskKitWrapper::Analytics) QuorVeskKitWrapper::Analytics->LevelFailed(level);
    };
    run.designEvent = [](const std::string& text) { GameAnalytics::NewDesignEvent(text); };
    run.abFetch = [] {
        // The delayed logging of an assignment is bound to the session.
        ABManager::delayedLogOwner = GameManager::Instance;
        return ABManager::GetFromApplovin();
    };
    ConnectStandInServices();
}
