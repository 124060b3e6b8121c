#pragma once
// What the three ad controllers share: the settings they were given, the kit request their
// handlers hang on, the placement of the last request, and the ad timer's pause hook.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "sdk/quor_game_analytics_info.h"
#include "sdk/quor_game_analytics_wrapper.h"
#include "sdk/quor_sdk_configuretion_info.h"
#include "sdk/quor_vesk_kit_info.h"
#include "services/game_analytics.h"
#include "services/vesk_ads.h"

namespace QuorSdk {

inline constexpr const char* kAdSdkName = "max_sdk";

template <class Controller>
class QuorVeskKitAdController : public engine::Component {
  public:
    // The first controller of this type that was created.
    static inline engine::Ref<Controller> Instance;

    // True from "displayed" until "closed" or "failed".
    bool IsAdRunning = false;

    const QuorSdkConfiguretionInfo* _quorSdkConfiguretionInfo = nullptr;
    const QuorVeskKitInfo* _quorVeskKitInfo = nullptr;
    const QuorGameAnalyticsInfo* _quorGameAnalyticsInfo = nullptr;
    std::string _adPlacement;

    void Awake() override {
        if (Instance) {
            engine::Destroy(this->gameObject());
            return;
        }
        Instance = static_cast<Controller*>(this);
        engine::DontDestroyOnLoad(this->gameObject());
    }

    void OnApplicationPause(bool paused) override {
        if (!AdAnalyticsOn() || !IsAdRunning) return;
        if (paused)
            GameAnalytics::PauseTimer(_adPlacement);
        else
            GameAnalytics::ResumeTimer(_adPlacement);
    }

  protected:
    QuorVeskKitAdController() = default;
    QuorVeskKitAdController(const QuorVeskKitAdController&) = default;

    // Stores the settings and makes the kit request; the controller adds its handlers.
    VeskKit::AdRequestPtr StoreSettings(const QuorSdkConfiguretionInfo& config,
                                        const QuorVeskKitInfo& kitInfo) {
        _quorSdkConfiguretionInfo = &config;
        _quorVeskKitInfo = &kitInfo;
        _quorGameAnalyticsInfo =
            &engine::Resources::Load<QuorGameAnalyticsInfo>(QuorGameAnalyticsInfo::kResourcePath);
        return std::make_shared<VeskKit::ShowAdRequest>();
    }

    bool AdAnalyticsOn() const {
        return _quorSdkConfiguretionInfo && _quorGameAnalyticsInfo &&
               _quorSdkConfiguretionInfo->logAnalyticsEvent &&
               _quorGameAnalyticsInfo->TrackAdEvent();
    }

    static QuorGameAnalyticsWrapper* GameAnalyticsWrapper() {
        return QuorGameAnalyticsWrapper::Instance.get();
    }

    // Handlers of the kit request call back into this controller only while it lives.
    template <class... Args, class Member>
    auto Handler(Member member) {
        engine::Ref<Controller> self(static_cast<Controller*>(this));
        return [self, member](Args... args) {
            if (Controller* controller = self.get()) (controller->*member)(args...);
        };
    }
};

}  // namespace QuorSdk
