#pragma once
// The Facebook SDK: start-up, app activation and app events.
#include <functional>
#include <optional>
#include <string>

#include "services/value.h"

class FB {
  public:
    using InitDelegate = std::function<void()>;
    using HideUnityDelegate = std::function<void(bool isGameShown)>;

    // Completes at the next frame: the SDK is then initialised unless the settings make
    // it fail, and `onInitComplete` is called either way. With "already" in the settings
    // the SDK counts as initialised from the start.
    static void Init(InitDelegate onInitComplete = {}, HideUnityDelegate onHideUnity = {});
    static bool IsInitialized();
    static void ActivateApp();
    // An event before initialisation is traced with "dropped": true and a warning.
    static void LogAppEvent(const std::string& logEvent,
                            std::optional<float> valueToSum = std::nullopt,
                            std::optional<services::Dictionary> parameters = std::nullopt);
};
