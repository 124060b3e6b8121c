#pragma once
// Owns Firebase Analytics: checks Firebase's dependencies once the kit is ready and forwards
// kit events with their parameters as texts.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "sdk/quor_firebase_info.h"
#include "sdk/quor_sdk_configuretion_info.h"
#include "services/firebase_analytics.h"

class QuorFirebaseWrapper : public engine::Behaviour<QuorFirebaseWrapper> {
  public:
    static constexpr const char* kObjectName = "QuorFirebaseWrapper";

    static inline engine::Ref<QuorFirebaseWrapper> Instance;

    const QuorSdk::QuorSdkConfiguretionInfo* _quorSdkConfiguretionInfo = nullptr;
    const QuorFirebaseInfo* _quorFirebaseInfo = nullptr;

    static void OnGameStart();
    // `OnInitialized` runs on the main thread once Firebase reports its dependencies
    // available, and never otherwise.
    void Initialize(const QuorSdk::QuorSdkConfiguretionInfo& config,
                    std::function<void()> OnInitialized);

    void LogFirebaseEvent(const std::string& eventName);
    void LogFirebaseEvent(const std::string& eventName, const std::string& parameName,
                          const std::string& paramValue);
    void LogFirebaseEvent(const std::string& eventName,
                          const std::vector<Firebase::Analytics::Parameter>& parameters);

  private:
    bool Enabled() const;
};
