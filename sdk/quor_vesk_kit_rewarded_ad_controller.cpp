/*
 * Plays a rewarded video and tells the requester whether it paid out. The two ShowRewardedAd
 * overloads check the switch and hand over to Request, which stores the placement and callbacks
 * and calls ShowAd. Within one show, OnDisplayed clears _isEligibleForReward, OnReceivedReward
 * sets it and OnHidden reads it, so the reward notification has to arrive before the hidden one to
 * count. Initialization must have created the kit request with its handlers beforehand.
 */
#include "sdk/quor_vesk_kit_rewarded_ad_controller.h"

#include <utility>

#include "sdk/quor_sdk_logger.h"
#include "services/vesk_analytics.h"

namespace QuorSdk {
namespace {

constexpr const char* kUnit = " :: Ad Unit ID = ";

}  // namespace

void QuorVeskKitRewardedAdController::Initialization(const QuorSdkConfiguretionInfo& config,
                                                     const QuorVeskKitInfo& kitInfo) {
    _ShowRewardedAdRequest = StoreSettings(config, kitInfo);
    using Self = QuorVeskKitRewardedAdController;
    _ShowRewardedAdRequest->OnDisplayed += Handler<const std::string&>(&Self::OnDisplayed);
    _ShowRewardedAdRequest->OnClicked += Handler<const std::string&>(&Self::OnClicked);
    _ShowRewardedAdRequest->OnHidden += Handler<const std::string&>(&Self::OnHidden);
    _ShowRewardedAdRequest->OnFailedToDisplay +=
        Handler<const std::string&, int>(&Self::OnFailedToDisplay);
    _ShowRewardedAdRequest->OnReceivedReward +=
        Handler<const std::string&, const MaxSdkBase::Reward&>(&Self::OnReceivedReward);
}

bool QuorVeskKitRewardedAdController::Enabled() const {
    // A null settings pointer, as before Initialization, is treated like a switch that is off.
    if (_quorVeskKitInfo && _quorVeskKitInfo->enableRewardedAd) return true;
    QuorSdkLogger::LogError(
        "RewardedAd is set to disabled in QuorSDKIntegrationManager. Please set the flag to "
        "'true' to see RewardedAD");
    return false;
}

void QuorVeskKitRewardedAdController::Request(const std::string& placement,
                                              std::function<void(bool)> OnAdClosed,
                                              std::function<void()> OnAdFailed) {
    _adPlacement = placement;
    _OnAdClosed = std::move(OnAdClosed);
    _OnAdFailed = std::move(OnAdFailed);
    ShowAd();
}

void QuorVeskKitRewardedAdController::ShowRewardedAd(const std::string& adPlacement,
                                                     std::function<void(bool)> OnAdClosed,
                                                     std::function<void()> OnAdFailed) {
    // When the switch is off the request ends here without calling either callback.
    if (!Enabled()) return;
    // Without this the event of an earlier request would still be logged when this video pays out.
    _OnCallingVeskKitAnalytics = nullptr;
    Request(adPlacement, std::move(OnAdClosed), std::move(OnAdFailed));
}

void QuorVeskKitRewardedAdController::ShowRewardedAd(const std::string& eventName,
                                                     const std::string& paramName,
                                                     services::Value paramValue,
                                                     const std::string& adPlacement,
                                                     std::function<void(bool)> OnAdClosed,
                                                     std::function<void()> OnAdFailed) {
    if (!Enabled()) return;
    // Holds copies, because the call comes only once the video has been closed.
    _OnCallingVeskKitAnalytics = [eventName, paramName, paramValue = std::move(paramValue)] {
        VeskKit::Analytics::LogEvent(eventName, paramName, paramValue);
    };
    // An empty placement becomes rewarded_video here, while the shorter overload passes on
    // whatever it was given.
    Request(adPlacement.empty() ? kDefaultPlacement : adPlacement, std::move(OnAdClosed),
            std::move(OnAdFailed));
}

void QuorVeskKitRewardedAdController::ShowAd() {
    if (!_ShowRewardedAdRequest) return;
    // Raised ahead of Show so that a notification arriving during the call is still answered.
    answerPending_ = true;
    VeskKit::RewardedAd::Show(_ShowRewardedAdRequest, -1);
}

bool QuorVeskKitRewardedAdController::IsRewardedAdReady() const {
    return VeskKit::RewardedAd::IsAdReady();
}

void QuorVeskKitRewardedAdController::OnDisplayed(const std::string& adUnitId) {
    QuorSdkLogger::Log("Displayed Rewarded Ad" + std::string(kUnit) + adUnitId);
    // Each video starts unpaid; a reward earned by the one before must not carry over.
    _isEligibleForReward = false;
    GameAnalytics::StartTimer(_adPlacement);
    IsAdRunning = true;
}

void QuorVeskKitRewardedAdController::OnClicked(const std::string& adUnitId) {
    QuorSdkLogger::Log("Clicked Rewarded Ad" + std::string(kUnit) + adUnitId);
}

void QuorVeskKitRewardedAdController::OnReceivedReward(const std::string& adUnitId,
                                                       const MaxSdkBase::Reward& reward) {
    QuorSdkLogger::Log("Received Reward :: Reward = " + reward.ToString() + kUnit + adUnitId);
    // Only noted here; the requester hears of it in OnHidden, through the argument of the closed
    // callback.
    _isEligibleForReward = true;
}

void QuorVeskKitRewardedAdController::OnHidden(const std::string& adUnitId) {
    QuorSdkLogger::Log("Closed Rewarded Ad" + std::string(kUnit) + adUnitId);
    // A close without a reward logs no kit event, unlike the interstitial, whose event needs only
    // the close.
    if (_isEligibleForReward && _OnCallingVeskKitAnalytics) _OnCallingVeskKitAnalytics();
    if (AdAnalyticsOn()) {
        std::int64_t duration = GameAnalytics::StopTimer(_adPlacement);
        // The duration is reported either way; the action alone tells a rewarded close from a
        // plain one.
        if (auto* analytics = GameAnalyticsWrapper())
            analytics->AdEvent(_isEligibleForReward ? GAAdAction::RewardReceived : GAAdAction::Show,
                               GAAdType::RewardedVideo, kAdSdkName, _adPlacement, duration);
    }
    IsAdRunning = false;
    // Taken and cleared in one step before the callback, so a repeated notification finds false,
    // and a new request made by the callback keeps the true it sets.
    if (!std::exchange(answerPending_, false)) return;
    // A copy: the callback may make the next request, which replaces the stored one.
    if (auto closed = _OnAdClosed) closed(_isEligibleForReward);
}

void QuorVeskKitRewardedAdController::OnFailedToDisplay(const std::string& adUnitId,
                                                        int errorCode) {
    QuorSdkLogger::LogError(
        "Failed To Display Rewarded Ad :: Error = " + std::to_string(errorCode) + kUnit + adUnitId);
    if (AdAnalyticsOn())
        if (auto* analytics = GameAnalyticsWrapper())
            analytics->AdEvent(GAAdAction::FailedShow, GAAdType::RewardedVideo, kAdSdkName,
                               _adPlacement, static_cast<GAAdError>(errorCode));
    IsAdRunning = false;
    // A failure uses up the same pending answer, so a hidden notification after it calls nothing
    // back.
    if (!std::exchange(answerPending_, false)) return;
    if (auto failed = _OnAdFailed) failed();
}

}  // namespace QuorSdk
