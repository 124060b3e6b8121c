#pragma once
// The kit's ads: a request carries the notification lists, each format shows it.
//
// Notifications arrive on the main thread at the frame step after the request, in the
// order displayed, (clicked), (reward), hidden — or a single failed. A request the kit
// cannot fill gets none at all.
#include <memory>
#include <string>
#include <string_view>

#include "services/event.h"
#include "services/max_sdk.h"

namespace VeskKit {

class ShowAdRequest {
  public:
    ShowAdRequest() = default;
    ShowAdRequest(const ShowAdRequest&) = delete;
    ShowAdRequest& operator=(const ShowAdRequest&) = delete;

    services::Event<const std::string&> OnDisplayed;  // ad unit id
    services::Event<const std::string&> OnClicked;
    services::Event<const std::string&> OnHidden;
    services::Event<const std::string&, int> OnFailedToDisplay;  // ad unit id, error code
    services::Event<const std::string&, const MaxSdkBase::Reward&> OnReceivedReward;

    void SetLevel(int level) { level_ = level; }
    int Level() const { return level_; }

  private:
    int level_ = 0;
};

// The kit keeps only a weak hold on a request: once its owner lets go, nothing is
// delivered.
using AdRequestPtr = std::shared_ptr<ShowAdRequest>;

class RewardedAd {
  public:
    static void Show(const AdRequestPtr& request, int level);
    // The kit is ready and would fill the next request.
    static bool IsAdReady();
};

class Interstitial {
  public:
    static void Show(const AdRequestPtr& request, int level);
    static bool IsAdReady();
};

class Banner {
  public:
    // The banner stays until Hide.
    static void Show(const AdRequestPtr& request);
    static void Hide();
    static bool IsAdReady();
    static bool IsShowing();
};

// The rewarded video or interstitial on screen, for the window to draw and close.
class FullScreenAd {
  public:
    static bool IsShowing();
    // "rewarded" or "interstitial"; empty when nothing is showing.
    static std::string_view Format();
    // Until a rewarded video pays out, or an interstitial closes by itself.
    static float RemainingSeconds();
    // The player closes the ad: it is hidden at the next frame, a rewarded video that
    // has not finished without its reward.
    static void Close();
};

}  // namespace VeskKit
