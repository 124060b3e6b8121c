/*
 * Declares the component that stands between the kit and GameAnalytics. OnGameStart creates it and
 * sets Instance, Initialize stores the configuration and starts the delayed routine, and from then
 * on the event methods check the switches on each call. Events refused by a switch, or sent before
 * the routine ends, are dropped without being queued.
 */
#pragma once
// Owns GameAnalytics: starts it once the kit is ready and sends it progression and ad events
// under the layer's switches.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "sdk/quor_game_analytics_info.h"
#include "sdk/quor_sdk_configuretion_info.h"
#include "services/game_analytics.h"

namespace QuorSdk {

class QuorGameAnalyticsWrapper : public engine::Behaviour<QuorGameAnalyticsWrapper>,
                                 public IGameAnalyticsATTListener {
  public:
    static constexpr const char* kObjectName = "QuorGameAnalyticsWrapper";

    // Empty until OnGameStart has run, so callers such as QuorSdkAnalytics test it before use.
    static inline engine::Ref<QuorGameAnalyticsWrapper> Instance;

    // Not owned: Initialize stores the address of its argument, which must therefore outlive the
    // wrapper.
    const QuorSdkConfiguretionInfo* _quorSdkConfiguretionInfo = nullptr;
    // Stays null until the delayed start has run, which keeps both gates closed.
    const QuorGameAnalyticsInfo* _quorGameAnalyticsInfo = nullptr;

    static void OnGameStart();
    void Initialize(const QuorSdkConfiguretionInfo& config);

    // The number of arguments decides what the third one means: (status, 5, 20) has 20 as the
    // score, while (status, 5, 2, 20) has 2 as the world and 20 as the score.
    void ProgressionEvents(GAProgressionStatus progressionStatus, int level, int score = -1);
    void ProgressionEvents(GAProgressionStatus progressionStatus, int level, int world, int score);

    void ProgressionEvent(GAProgressionStatus status, const std::string& progression01);
    void ProgressionEvent(GAProgressionStatus status, const std::string& progression01, int score);
    void ProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                          const std::string& progression02);
    void ProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                          const std::string& progression02, int score);
    void ProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                          const std::string& progression02, const std::string& progression03);
    void ProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                          const std::string& progression02, const std::string& progression03,
                          int score);

    void AdEvent(GAAdAction adAction, GAAdType adType, const std::string& adSdkName,
                 const std::string& adPlacement);
    void AdEvent(GAAdAction adAction, GAAdType adType, const std::string& adSdkName,
                 const std::string& adPlacement, std::int64_t duration);
    void AdEvent(GAAdAction adAction, GAAdType adType, const std::string& adSdkName,
                 const std::string& adPlacement, GAAdError noAdReason);

    // Nothing registers the wrapper as the tracking-authorisation listener on this
    // platform; each answer would start GameAnalytics.
    void GameAnalyticsATTListenerNotDetermined() override { GameAnalytics::Initialize(); }
    void GameAnalyticsATTListenerRestricted() override { GameAnalytics::Initialize(); }
    void GameAnalyticsATTListenerDenied() override { GameAnalytics::Initialize(); }
    void GameAnalyticsATTListenerAuthorized() override { GameAnalytics::Initialize(); }

  private:
    // Runs as a coroutine on this component, waiting 0.1 seconds before it starts the SDK and
    // loads the settings.
    engine::Routine InitializationWithDelay();
    bool ProgressionAllowed() const;
    bool AdAllowed() const;
};

}  // namespace QuorSdk
