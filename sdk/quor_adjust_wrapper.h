#pragma once
// Owns the Adjust SDK: starts it once the kit is ready and turns kit event names into
// Adjust events.
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "sdk/quor_adjust_info.h"
#include "sdk/quor_sdk_configuretion_info.h"
#include "services/value.h"

namespace QuorSdk {

class QuorAdjustWrapper : public engine::Behaviour<QuorAdjustWrapper> {
  public:
    static constexpr const char* kObjectName = "QuorAdjustWrapper";

    static inline engine::Ref<QuorAdjustWrapper> Instance;

    const QuorSdkConfiguretionInfo* _quorSdkConfiguretionInfo = nullptr;
    const QuorAdjustInfo* _quorAdjustInfo = nullptr;

    static void OnGameStart();
    void Initialize(const QuorSdkConfiguretionInfo& config);
    // Only the name goes to Adjust, as the event token.
    void LogEvent(const std::string& eventName,
                  const std::optional<services::Dictionary>& eventParams);

    void Awake() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace QuorSdk
