#pragma once
// What the stand-ins answer: read from a scenario's sections headless and from
// content/services.json in the window. The defaults fill every ad and pay every reward.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/firebase_dependency_status.h"
#include "services/vesk_gdpr.h"

namespace services {

enum class AdFormat { Rewarded, Interstitial, Banner };
// "rewarded", "interstitial", "banner"
std::string_view AdFormatName(AdFormat format);

// What the kit does with one ad request. For interstitials and banners, which pay no
// reward, Reward and Skip both mean shown and closed.
enum class AdOutcome { Reward, Skip, Fail, NoFill };
// "reward", "skip", "fail", "nofill"
std::string_view AdOutcomeName(AdOutcome outcome);
std::optional<AdOutcome> AdOutcomeFromName(std::string_view name);

struct AdPlan {
    AdOutcome outcome = AdOutcome::Reward;
    bool clicked = false;           // the player taps the ad once it is displayed
    std::optional<double> seconds;  // on screen; the format's default when empty
    int errorCode = 1;              // reported by a failed display
};

struct AdFormatSettings {
    std::vector<AdPlan> outcomes;  // one per request, in order
    AdPlan then;                   // every request after the list
    double seconds = 1.0;          // a full-screen ad's time on screen
    std::string unit;              // the ad unit id the notifications carry
};

struct KitSettings {
    std::optional<double> readyAfter = 0.5;  // seconds of real time; empty: never ready
    VeskKit::UserStatus consent = VeskKit::UserStatus::DoesNotApply;
    // The ad network's remote variables as texts, by name.
    std::vector<std::pair<std::string, std::string>> remote;
    // Kit events that reach the user-acquisition stream as well as the general one.
    std::vector<std::string> uaStream = {"level_complete"};
    std::string rewardLabel = "coins";
    int rewardAmount = 1;
    AdFormatSettings rewarded{{}, {}, 1.0, "stand-in-rewarded"};
    AdFormatSettings interstitial{{}, {}, 1.0, "stand-in-interstitial"};
    AdFormatSettings banner{{}, {}, 0.0, "stand-in-banner"};

    const AdFormatSettings& Of(AdFormat format) const;
};

enum class FacebookInit { Succeed, Fail, AlreadyInitialized };
// "ok", "fail", "already"
std::string_view FacebookInitName(FacebookInit init);

struct FacebookSettings {
    FacebookInit init = FacebookInit::Succeed;
};

struct FirebaseSettings {
    Firebase::DependencyStatus status = Firebase::DependencyStatus::Available;
};

struct Settings {
    KitSettings kit;
    FacebookSettings facebook;
    FirebaseSettings firebase;
};

// The settings every stand-in reads now.
const Settings& CurrentSettings();
void SetSettings(Settings settings);

}  // namespace services
