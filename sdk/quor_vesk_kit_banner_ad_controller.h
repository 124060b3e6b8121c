/*
 * Declares the banner controller, whose public calls show, hide and query the banner while its
 * On... methods serve as handlers on the kit request.
 */
#pragma once
// The banner: shown on request and kept until hidden; no callbacks.
#include <string>

#include "sdk/quor_vesk_kit_ad_controller.h"

namespace QuorSdk {

class QuorVeskKitBannerAdController
    : public engine::Behaviour<QuorVeskKitBannerAdController,
                               QuorVeskKitAdController<QuorVeskKitBannerAdController>> {
  public:
    static constexpr const char* kObjectName = "QuorVeskKitBannerAdController";

    // Null until Initialization creates it; the same object is then passed to the kit at each
    // show.
    VeskKit::AdRequestPtr _ShowBannerAdRequest;

    // Must run before ShowBannerAd, which otherwise logs an error and returns.
    void Initialization(const QuorSdkConfiguretionInfo& config, const QuorVeskKitInfo& kitInfo);

    void ShowBannerAd(const std::string& adPlacement = "banner", int playerLevel = 0);
    void HideBannerAd();
    bool IsBannerAdReady() const;

    void OnDisplayed(const std::string& adUnitId);
    void OnClicked(const std::string& adUnitId);
    void OnHidden(const std::string& adUnitId);
    void OnFailedToDisplay(const std::string& adUnitId, int errorCode);
};

}  // namespace QuorSdk
