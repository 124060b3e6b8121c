#pragma once
// The kit's run state in one world: readiness, its event lists, and the ads it is showing.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "services/event.h"
#include "services/service_settings.h"
#include "services/vesk_ads.h"
#include "services/vesk_analytics.h"

namespace services {

class Scheduler;

class KitState final : public engine::WorldService {
  public:
    KitState();
    explicit KitState(engine::World& world);
    void Reset();

    bool ready() const { return ready_; }
    Event<>& onInitialized() { return onInitialized_; }
    void CallWhenReady(std::function<void()> callback);
    VeskKit::Analytics::Stream& general() { return general_; }
    VeskKit::Analytics::Stream& userAcquisition() { return userAcquisition_; }
    // The stream whose handlers are running, while they run.
    std::optional<std::string_view> raising;

    void Show(AdFormat format, const VeskKit::AdRequestPtr& request, int level);
    void HideBanner();
    bool IsAdReady(AdFormat format) const;
    bool BannerShowing() const;

    // The full-screen ad on screen, if one is displayed and not closing.
    struct Screen {
        AdFormat format;
        double remaining;
    };
    std::optional<Screen> FullScreen() const;
    void CloseFullScreen();

  private:
    struct ActiveAd {
        int serial = 0;
        AdFormat format = AdFormat::Rewarded;
        std::weak_ptr<VeskKit::ShowAdRequest> request;
        AdPlan plan;
        std::string unit;
        bool displayed = false;
        bool closing = false;
        double endsAt = 0;
        int task = 0;
    };

    void CheckReady();
    std::optional<ActiveAd>& Slot(AdFormat format);
    const std::optional<ActiveAd>& Slot(AdFormat format) const;
    const AdPlan& PeekPlan(AdFormat format) const;
    void Begin(AdFormat format, int serial);
    void Finish(AdFormat format, int serial, bool watchedToEnd);
    // Traces one notification and hands it to the request, if its owner still holds it.
    void Notify(const ActiveAd& ad, const char* kind, engine::TraceRecord extra,
                const std::function<void(VeskKit::ShowAdRequest&)>& deliver);

    Scheduler* scheduler_;
    bool ready_ = false;
    Event<> onInitialized_;
    std::vector<std::function<void()>> whenReady_;
    VeskKit::Analytics::Stream general_{"general"}, userAcquisition_{"ua"};
    std::optional<ActiveAd> fullScreen_, banner_;
    std::array<std::size_t, 3> served_{};
    int nextSerial_ = 1;
};

}  // namespace services
