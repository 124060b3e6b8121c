#pragma once
// The outside services the game calls: the publisher's ad controllers, its level
// analytics, design events, the remote A/B fetch and values, the player's consent and the
// phone's reminders. Each entry is a plain function so
// the run works (and is tested) before and without the SDK layer; the executable points
// them at the real layer. An empty entry means "no controller": nothing is requested and
// no callback runs.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/routine.h"
#include "engine/datetime/date_time.h"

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
    // The A/B value of `key`; none means 0.
    std::function<int(const std::string& key)> abValue;

    // The player's consent once the ad network is up (nothing before): the status by name,
    // and whether the consent rules apply to them, so the settings button shows.
    struct Consent {
        std::string status;
        bool applies = false;
    };
    std::function<std::optional<Consent>()> consent;
    // Opens the consent form.
    std::function<void()> showConsentForm;

    // Reminders on the phone. A scheduled one replaces any still pending.
    struct Reminder {
        std::string title;
        std::string text;
        engine::DateTime fireTime;
    };
    std::function<void(const Reminder&)> scheduleReminder;
    std::function<void()> clearShownReminders;
    std::function<void()> cancelReminders;

    static RunServices& Get();
    // Back to no services at all (tests).
    static void Reset();
};
