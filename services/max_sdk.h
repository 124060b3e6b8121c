#pragma once
// The ad network under the kit (AppLovin MAX): its start-up state, its reward value and
// its mediation debugger.
#include <string>

class MaxSdkBase {
  public:
    struct Reward {
        std::string Label;
        int Amount = 0;
        // "Reward: <amount> <label>"
        std::string ToString() const;
        bool IsValid() const { return !Label.empty() && Amount > 0; }
    };
};

class MaxSdk : public MaxSdkBase {
  public:
    // True once the ad network has started, which is when the kit becomes ready.
    static bool IsInitialized();
    // Traced `max.debugger`; the window has no debugger to show.
    static void ShowMediationDebugger();
};
