#pragma once
// Owns the Facebook SDK: starts it once the kit is ready and forwards kit events to it.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "sdk/quor_facebook_info.h"
#include "sdk/quor_sdk_configuretion_info.h"
#include "services/value.h"

namespace QuorSdk {

class QuorFacebookWrapper : public engine::Behaviour<QuorFacebookWrapper> {
  public:
    static constexpr const char* kObjectName = "QuorFacebookWrapper";

    static inline engine::Ref<QuorFacebookWrapper> Instance;

    const QuorSdkConfiguretionInfo* _quorSdkConfiguretionInfo = nullptr;
    std::function<void()> _OnInitialized;
    const QuorFacebookInfo* _quorFacebookInfo = nullptr;

    static void OnGameStart();
    // `OnInitialized` runs only after a first, successful start of the SDK.
    void Initialize(const QuorSdkConfiguretionInfo& config, std::function<void()> OnInitialized);
    void OnInitializeCallback();
    void OnHideUnityCallback(bool isGameShown);
    void LogEvent(const std::string& eventName,
                  const std::optional<services::Dictionary>& eventParams);

    static bool IsFacebookInitialized();
};

}  // namespace QuorSdk
