#pragma once
// The game's one entry point to the publisher's kit: the ad controllers and the analytics
// front, set up before the first scene and completed when the kit reports ready.
#include <memory>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "sdk/quor_sdk_analytics.h"
#include "sdk/quor_sdk_configuretion_info.h"
#include "sdk/quor_vesk_kit_banner_ad_controller.h"
#include "sdk/quor_vesk_kit_interstitial_ad_controller.h"
#include "sdk/quor_vesk_kit_rewarded_ad_controller.h"
#include "services/vesk_analytics.h"

namespace QuorSdk {

class QuorVeskKitWrapper : public engine::Behaviour<QuorVeskKitWrapper> {
  public:
    static constexpr const char* kObjectName = "QuorVeskKitWrapper";

    static inline engine::Ref<QuorVeskKitWrapper> Instance;
    static inline std::unique_ptr<QuorSdkAnalytics> Analytics;
    // Empty until the kit is ready: no controller, no ad.
    static inline engine::Ref<QuorVeskKitRewardedAdController> RewardedAd;
    static inline engine::Ref<QuorVeskKitInterstitialAdController> InterstitialAd;
    static inline engine::Ref<QuorVeskKitBannerAdController> BannerAd;
    static inline bool IsMaxMediationDebuggerRequested = false;

    static void OnGameStart();
    static void LogVeskGameEvent(std::string_view prefix, const VeskKit::VeskGameEvent& gameEvent);
    // The console text of one forwarded kit event, before the logger's tag and colour.
    static std::string VeskGameEventText(std::string_view prefix,
                                         const VeskKit::VeskGameEvent& gameEvent);

    engine::Routine ShowMaxMediationDebugger();

    void Awake() override;

    // Forgets the process-wide state, as a fresh launch would.
    static void ResetState();

  private:
    static void OnKitInitialized(const QuorSdkConfiguretionInfo& config);
    static inline bool kitReadyHandled_ = false;
};

}  // namespace QuorSdk
