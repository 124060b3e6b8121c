#pragma once
// Interstitials: a request shows the kit's interstitial; its caller may hear when it closed
// or failed.
#include <functional>
#include <string>

#include "sdk/quor_vesk_kit_ad_controller.h"
#include "services/value.h"

namespace QuorSdk {

class QuorVeskKitInterstitialAdController
    : public engine::Behaviour<QuorVeskKitInterstitialAdController,
                               QuorVeskKitAdController<QuorVeskKitInterstitialAdController>> {
  public:
    static constexpr const char* kObjectName = "QuorVeskKitInterstitialAdController";

    VeskKit::AdRequestPtr _showInterstitialAdRequest;
    std::function<void()> _OnCallingVeskKitAnalytics;
    std::function<void()> _OnAdClosed;
    std::function<void()> _OnAdFailed;

    void Initialization(const QuorSdkConfiguretionInfo& config, const QuorVeskKitInfo& kitInfo);

    // The failure callback comes first here, unlike the rewarded controller.
    void ShowInterstitialAd(const std::string& adPlacement = "interstitial",
                            std::function<void()> OnAdFailed = {},
                            std::function<void()> OnAdClosed = {});
    // Also logs the kit event eventName with paramName = paramValue when the ad closes.
    void ShowInterstitialAd(const std::string& eventName, const std::string& paramName,
                            services::Value paramValue,
                            const std::string& adPlacement = "interstitial",
                            std::function<void()> OnAdFailed = {},
                            std::function<void()> OnAdClosed = {});
    void ShowAd();
    bool IsInterstitialAdReady() const;

    void OnDisplayed(const std::string& adUnitId);
    void OnClicked(const std::string& adUnitId);
    void OnHidden(const std::string& adUnitId);
    void OnFailedToDisplay(const std::string& adUnitId, int errorCode);

  private:
    // One answer per request, even if the kit repeats a notification.
    bool answerPending_ = false;
    bool Enabled() const;
    void Request(const std::string& adPlacement, std::function<void()> OnAdFailed,
                 std::function<void()> OnAdClosed);
};

}  // namespace QuorSdk
