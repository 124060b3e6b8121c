/*
 * Takes an interstitial from request to answer, holding the state of the latest request only. Both
 * ShowInterstitialAd overloads check the switch, set or clear the event to log at closing, and go
 * through Request, which stores the placement and callbacks and calls ShowAd. The kit's
 * notifications then drive the timer, the analytics event and, guarded by answerPending_, the
 * closed or failed callback. Initialization has to come first, since it creates the kit request
 * and hangs the handlers on it.
 */
#include "sdk/quor_vesk_kit_interstitial_ad_controller.h"

#include <utility>

#include "sdk/quor_sdk_logger.h"
#include "services/vesk_analytics.h"

namespace QuorSdk {
namespace {

constexpr const char* kUnit = " :: Ad Unit ID = ";

}  // namespace

void QuorVeskKitInterstitialAdController::Initialization(const QuorSdkConfiguretionInfo& config,
                                                         const QuorVeskKitInfo& kitInfo) {
    _showInterstitialAdRequest = StoreSettings(config, kitInfo);
    using Self = QuorVeskKitInterstitialAdController;
    _showInterstitialAdRequest->OnDisplayed += Handler<const std::string&>(&Self::OnDisplayed);
    _showInterstitialAdRequest->OnClicked += Handler<const std::string&>(&Self::OnClicked);
    _showInterstitialAdRequest->OnHidden += Handler<const std::string&>(&Self::OnHidden);
    _showInterstitialAdRequest->OnFailedToDisplay +=
        Handler<const std::string&, int>(&Self::OnFailedToDisplay);
}

bool QuorVeskKitInterstitialAdController::Enabled() const {
    // Missing settings count as disabled, so showing before Initialization logs the error too.
    if (_quorVeskKitInfo && _quorVeskKitInfo->enableInterstitialAd) return true;
    QuorSdkLogger::LogError(
        "InterstitialAd is set to disabled in QuorSDKIntegrationManager. Please set the flag to "
        "'true' to see InterstitialAd");
    return false;
}

void QuorVeskKitInterstitialAdController::Request(const std::string& adPlacement,
                                                  std::function<void()> OnAdFailed,
                                                  std::function<void()> OnAdClosed) {
    _adPlacement = adPlacement;
    _OnAdFailed = std::move(OnAdFailed);
    _OnAdClosed = std::move(OnAdClosed);
    ShowAd();
}

void QuorVeskKitInterstitialAdController::ShowInterstitialAd(const std::string& adPlacement,
                                                             std::function<void()> OnAdFailed,
                                                             std::function<void()> OnAdClosed) {
    // A disabled format leaves here before anything is stored; neither callback runs and the
    // previous request's data stay as they were.
    if (!Enabled()) return;
    // Drops the event of an earlier request, which would otherwise be logged again when this ad
    // closes.
    _OnCallingVeskKitAnalytics = nullptr;
    Request(adPlacement, std::move(OnAdFailed), std::move(OnAdClosed));
}

void QuorVeskKitInterstitialAdController::ShowInterstitialAd(const std::string& eventName,
                                                             const std::string& paramName,
                                                             services::Value paramValue,
                                                             const std::string& adPlacement,
                                                             std::function<void()> OnAdFailed,
                                                             std::function<void()> OnAdClosed) {
    if (!Enabled()) return;
    // Runs only when the ad closes, after the caller's arguments may be gone, so it holds its own
    // copies.
    _OnCallingVeskKitAnalytics = [eventName, paramName, paramValue = std::move(paramValue)] {
        VeskKit::Analytics::LogEvent(eventName, paramName, paramValue);
    };
    Request(adPlacement, std::move(OnAdFailed), std::move(OnAdClosed));
}

// Also callable directly, in which case the placement, event and callbacks of the last request are
// used again.
void QuorVeskKitInterstitialAdController::ShowAd() {
    if (!_showInterstitialAdRequest) return;
    // Set before Show, so that a notification raised inside that call already finds a pending
    // answer.
    answerPending_ = true;
    VeskKit::Interstitial::Show(_showInterstitialAdRequest, -1);
}

bool QuorVeskKitInterstitialAdController::IsInterstitialAdReady() const {
    return VeskKit::Interstitial::IsAdReady();
}

void QuorVeskKitInterstitialAdController::OnDisplayed(const std::string& adUnitId) {
    QuorSdkLogger::Log("Displayed InterstitialAd" + std::string(kUnit) + adUnitId);
    GameAnalytics::StartTimer(_adPlacement);
    IsAdRunning = true;
}

void QuorVeskKitInterstitialAdController::OnClicked(const std::string& adUnitId) {
    QuorSdkLogger::Log("Clicked InterstitialAd" + std::string(kUnit) + adUnitId);
}

void QuorVeskKitInterstitialAdController::OnHidden(const std::string& adUnitId) {
    QuorSdkLogger::Log("Closed InterstitialAd" + std::string(kUnit) + adUnitId);
    if (AdAnalyticsOn()) {
        std::int64_t duration = GameAnalytics::StopTimer(_adPlacement);
        if (auto* analytics = GameAnalyticsWrapper())
            analytics->AdEvent(GAAdAction::Show, GAAdType::Interstitial, kAdSdkName, _adPlacement,
                               duration);
    }
    if (auto logEvent = _OnCallingVeskKitAnalytics) logEvent();
    // Cleared before the callback: if that shows the next ad, a later reset could wipe the flag
    // OnDisplayed sets for it.
    IsAdRunning = false;
    // The first notification reads true and clears the flag; a repeat reads false and stops here.
    // Clearing before the callback also lets a request made inside it keep the flag it sets.
    if (!std::exchange(answerPending_, false)) return;
    // A copy: the callback may make the next request, which replaces the stored one.
    if (auto closed = _OnAdClosed) closed();
}

void QuorVeskKitInterstitialAdController::OnFailedToDisplay(const std::string& adUnitId,
                                                            int errorCode) {
    QuorSdkLogger::LogError("Failed To Display InterstitialAd :: Error = " +
                            std::to_string(errorCode) + kUnit + adUnitId);
    if (AdAnalyticsOn())
        if (auto* analytics = GameAnalyticsWrapper())
            analytics->AdEvent(GAAdAction::FailedShow, GAAdType::Interstitial, kAdSdkName,
                               _adPlacement, static_cast<GAAdError>(errorCode));
    IsAdRunning = false;
    // Shares the flag with OnHidden, so a request already answered as closed is not answered again
    // as failed, nor the other way round.
    if (!std::exchange(answerPending_, false)) return;
    if (auto failed = _OnAdFailed) failed();
}

}  // namespace QuorSdk
