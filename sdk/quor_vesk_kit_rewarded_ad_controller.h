#pragma once
// Rewarded videos: a request shows the kit's video and its caller gets exactly one answer,
// closed (rewarded or not) or failed.
#include <functional>
#include <string>

#include "sdk/quor_vesk_kit_ad_controller.h"
#include "services/max_sdk.h"
#include "services/value.h"

namespace QuorSdk {

class QuorVeskKitRewardedAdController
    : public engine::Behaviour<QuorVeskKitRewardedAdController,
                               QuorVeskKitAdController<QuorVeskKitRewardedAdController>> {
  public:
    static constexpr const char* kObjectName = "QuorVeskKitRewardedAdController";
    static constexpr const char* kDefaultPlacement = "rewarded_video";

    VeskKit::AdRequestPtr _ShowRewardedAdRequest;
    bool _isEligibleForReward = false;
    std::function<void()> _OnCallingVeskKitAnalytics;
    std::function<void()> _OnAdFailed;
    std::function<void(bool)> _OnAdClosed;

    void Initialization(const QuorSdkConfiguretionInfo& config, const QuorVeskKitInfo& kitInfo);

    void ShowRewardedAd(const std::string& adPlacement, std::function<void(bool)> OnAdClosed,
                        std::function<void()> OnAdFailed);
    // Also logs the kit event eventName with paramName = paramValue when the video pays out.
    void ShowRewardedAd(const std::string& eventName, const std::string& paramName,
                        services::Value paramValue, const std::string& adPlacement,
                        std::function<void(bool)> OnAdClosed, std::function<void()> OnAdFailed);
    void ShowAd();
    bool IsRewardedAdReady() const;

    // The kit's notifications.
    void OnDisplayed(const std::string& adUnitId);
    void OnClicked(const std::string& adUnitId);
    void OnReceivedReward(const std::string& adUnitId, const MaxSdkBase::Reward& reward);
    void OnHidden(const std::string& adUnitId);
    void OnFailedToDisplay(const std::string& adUnitId, int errorCode);

  private:
    // One answer per request, even if the kit repeats a notification.
    bool answerPending_ = false;
    bool Enabled() const;
    void Request(const std::string& placement, std::function<void(bool)> OnAdClosed,
                 std::function<void()> OnAdFailed);
};

}  // namespace QuorSdk
