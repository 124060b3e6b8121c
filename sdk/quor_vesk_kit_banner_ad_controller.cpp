/*
 * Shows and hides the banner through one kit request that is reused from show to show.
 * Initialization hangs the handlers on that request; ShowBannerAd then stores the placement and
 * passes the request to the kit, whose notifications come back through the handlers. These log
 * what happened, start and stop the placement's timer, keep IsAdRunning current and report the
 * outcome to GameAnalytics when ad analytics are on.
 */
#include "sdk/quor_vesk_kit_banner_ad_controller.h"

#include "sdk/quor_sdk_logger.h"

namespace QuorSdk {
namespace {

constexpr const char* kUnit = " :: Ad Unit ID = ";

}  // namespace

void QuorVeskKitBannerAdController::Initialization(const QuorSdkConfiguretionInfo& config,
                                                   const QuorVeskKitInfo& kitInfo) {
    _ShowBannerAdRequest = StoreSettings(config, kitInfo);
    using Self = QuorVeskKitBannerAdController;
    _ShowBannerAdRequest->OnDisplayed += Handler<const std::string&>(&Self::OnDisplayed);
    _ShowBannerAdRequest->OnClicked += Handler<const std::string&>(&Self::OnClicked);
    _ShowBannerAdRequest->OnHidden += Handler<const std::string&>(&Self::OnHidden);
    _ShowBannerAdRequest->OnFailedToDisplay +=
        Handler<const std::string&, int>(&Self::OnFailedToDisplay);
}

void QuorVeskKitBannerAdController::ShowBannerAd(const std::string& adPlacement, int playerLevel) {
    // Settings that were never stored count as disabled, so a call before Initialization ends here
    // with the error line.
    if (!_quorVeskKitInfo || !_quorVeskKitInfo->enableBannerAd) {
        QuorSdkLogger::LogError(
            "BannerAd is set to disabled in QuorSDKIntegrationManager. Please set the flag to "
            "'true' to see BannerAd");
        return;
    }
    if (!_ShowBannerAdRequest) return;
    // Stored before the kit is asked, because OnDisplayed reads it as the timer key, even if the
    // kit notifies during Show.
    _adPlacement = adPlacement;
    _ShowBannerAdRequest->SetLevel(playerLevel);
    VeskKit::Banner::Show(_ShowBannerAdRequest);
}

void QuorVeskKitBannerAdController::HideBannerAd() {
    VeskKit::Banner::Hide();
}

bool QuorVeskKitBannerAdController::IsBannerAdReady() const {
    return VeskKit::Banner::IsAdReady();
}

void QuorVeskKitBannerAdController::OnDisplayed(const std::string& adUnitId) {
    QuorSdkLogger::Log("Displayed BannerAd" + std::string(kUnit) + adUnitId);
    GameAnalytics::StartTimer(_adPlacement);
    // While this is true and ad analytics are on, the base class's OnApplicationPause pauses and
    // resumes the timer started above.
    IsAdRunning = true;
}

void QuorVeskKitBannerAdController::OnClicked(const std::string& adUnitId) {
    QuorSdkLogger::Log("Clicked BannerAd" + std::string(kUnit) + adUnitId);
}

void QuorVeskKitBannerAdController::OnHidden(const std::string& adUnitId) {
    QuorSdkLogger::Log("Closed BannerAd" + std::string(kUnit) + adUnitId);
    if (AdAnalyticsOn()) {
        // The timer is keyed by the placement, while the event carries the ad unit id.
        std::int64_t duration = GameAnalytics::StopTimer(_adPlacement);
        if (auto* analytics = GameAnalyticsWrapper())
            analytics->AdEvent(GAAdAction::Show, GAAdType::Banner, kAdSdkName, adUnitId, duration);
    }
    IsAdRunning = false;
}

void QuorVeskKitBannerAdController::OnFailedToDisplay(const std::string& adUnitId, int errorCode) {
    QuorSdkLogger::LogError("Failed To Display BannerAd :: Error = " + std::to_string(errorCode) +
                            kUnit + adUnitId);
    // A failed show has no duration to report; the error code takes the last argument instead.
    if (AdAnalyticsOn())
        if (auto* analytics = GameAnalyticsWrapper())
            analytics->AdEvent(GAAdAction::FailedShow, GAAdType::Banner, kAdSdkName, adUnitId,
                               static_cast<GAAdError>(errorCode));
    IsAdRunning = false;
}

}  // namespace QuorSdk
