/*
 * Passes the static ad calls on to the current world's KitState, adding the format each class
 * stands for. Nothing is stored here: the full-screen queries ask for the screen state anew on
 * every call and give a neutral answer when there is none.
 */
#include "services/vesk_ads.h"

#include "services/kit_state.h"
#include "services/world_state.h"

namespace VeskKit {
namespace {

// Looked up on each call, since the current world can change; a kept reference could belong to an
// earlier one.
services::KitState& Kit() {
    return services::detail::Current<services::KitState>();
}

}  // namespace

void RewardedAd::Show(const AdRequestPtr& request, int level) {
    Kit().Show(services::AdFormat::Rewarded, request, level);
}
bool RewardedAd::IsAdReady() {
    return Kit().IsAdReady(services::AdFormat::Rewarded);
}

void Interstitial::Show(const AdRequestPtr& request, int level) {
    Kit().Show(services::AdFormat::Interstitial, request, level);
}
bool Interstitial::IsAdReady() {
    return Kit().IsAdReady(services::AdFormat::Interstitial);
}

void Banner::Show(const AdRequestPtr& request) {
    // A null request has no level to read, so 0 goes with it.
    Kit().Show(services::AdFormat::Banner, request, request ? request->Level() : 0);
}
void Banner::Hide() {
    Kit().HideBanner();
}
bool Banner::IsAdReady() {
    return Kit().IsAdReady(services::AdFormat::Banner);
}
bool Banner::IsShowing() {
    return Kit().BannerShowing();
}

bool FullScreenAd::IsShowing() {
    return Kit().FullScreen().has_value();
}

std::string_view FullScreenAd::Format() {
    auto screen = Kit().FullScreen();
    return screen ? services::AdFormatName(screen->format) : std::string_view();
}

float FullScreenAd::RemainingSeconds() {
    auto screen = Kit().FullScreen();
    // 0 is also the answer when nothing is showing; IsShowing tells the two apart.
    return screen ? static_cast<float>(screen->remaining) : 0.0f;
}

void FullScreenAd::Close() {
    Kit().CloseFullScreen();
}

}  // namespace VeskKit
