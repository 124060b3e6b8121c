/*
 * Holds the one process-wide settings object and turns enum values into their text names and back.
 * SetSettings assigns over that object, so a reference from CurrentSettings stays valid and shows
 * the new values, but references into its lists or texts may not survive the change.
 */
#include "services/service_settings.h"

namespace services {
namespace {

Settings& Stored() {
    static Settings settings;
    return settings;
}

}  // namespace

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Banner:
            return "banner";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "rewarded";
}

std::string_view AdOutcomeName(AdOutcome outcome) {
    switch (outcome) {
        case AdOutcome::Reward:
            return "reward";
        case AdOutcome::Skip:
            return "skip";
        case AdOutcome::Fail:
            return "fail";
        case AdOutcome::NoFill:
            return "nofill";
    }
    return "reward";
}

// Compares with the names AdOutcomeName gives, so the two can't drift apart, but a new outcome
// must also join the list below. The match is exact: "Skip" gives nothing.
std::optional<AdOutcome> AdOutcomeFromName(std::string_view name) {
    for (AdOutcome outcome :
         {AdOutcome::Reward, AdOutcome::Skip, AdOutcome::Fail, AdOutcome::NoFill})
        if (AdOutcomeName(outcome) == name) return outcome;
    return std::nullopt;
}

const AdFormatSettings& KitSettings::Of(AdFormat format) const {
    switch (format) {
        case AdFormat::Rewarded:
            return rewarded;
        case AdFormat::Interstitial:
            return interstitial;
        case AdFormat::Banner:
            return banner;
    }
    return rewarded;
}

std::string_view FacebookInitName(FacebookInit init) {
    switch (init) {
        case FacebookInit::Succeed:
            return "ok";
        case FacebookInit::Fail:
            return "fail";
        case FacebookInit::AlreadyInitialized:
            return "already";
    }
    return "ok";
}

const Settings& CurrentSettings() {
    return Stored();
}
void SetSettings(Settings settings) {
    Stored() = std::move(settings);
}

}  // namespace services
