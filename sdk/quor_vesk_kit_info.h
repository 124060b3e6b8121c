#pragma once
// Which ad formats the kit may be asked for, and whether the banner starts by itself.
#include <tuple>

#include "engine/resources/field_table.h"

namespace QuorSdk {

struct QuorVeskKitInfo {
    static constexpr const char* kResourcePath = "VeskKit/QuorVeskKitInfo";

    bool enableRewardedAd = false;
    bool enableInterstitialAd = false;
    bool enableBannerAd = false;
    bool startBannerAdManually = false;
    // Kept for the asset's sake; nothing reads it.
    bool enableCrossPromoAd = false;

    static constexpr auto Fields() {
        using C = QuorVeskKitInfo;
        return std::tuple{engine::Field{"enableRewardedAd", &C::enableRewardedAd},
                          engine::Field{"enableInterstitialAd", &C::enableInterstitialAd},
                          engine::Field{"enableBannerAd", &C::enableBannerAd},
                          engine::Field{"startBannerAdManually", &C::startBannerAdManually},
                          engine::Field{"enableCrossPromoAd", &C::enableCrossPromoAd}};
    }
};

}  // namespace QuorSdk
