#pragma once
// The outside services the level run calls: the publisher's ad controllers, its level
// analytics, design events and the remote A/B fetch. Each entry is a plain function so
// the run works (and is tested) before and without the SDK layer; the executable points
// them at the real layer. An empty entry means "no controller": nothing is requested and
// no callback runs.
#include <functional>
#include <string>

#include "engine/core/routine.h"

class RunServices {
  public:
    using Callback = std::function<void()>;
    // placement, onClosed(giveReward), onFailed
    std::function<void(const std::string&, std::function<void(bool)>, Callback)> showRewarded;
    // placement
    std::function<void(const std::string&)> showInterstitial;
    std::function<void(int level)> levelStarted;
    std::function<void(int level)> levelComplete;
    std::function<void(int level)> levelFailed;
    std::function<void(const std::string&)> designEvent;
    // The remote A/B fetch the boot waits for; none means nothing to wait for.
    std::function<engine::Routine()> abFetch;

    static RunServices& Get();
    // Back to no services at all (tests).
    static void Reset();
};
