/*
 * Builds the settings' JSON by nesting: WriteSettings calls Kit, Kit calls Ads once for each ad
 * format, and Ads calls Plan for every listed outcome and for the plan under "then". Enumerations
 * go out as names through their own name functions.
 */
#include "services/settings_writer.h"

namespace services {
namespace {

nlohmann::json Plan(const AdPlan& plan) {
    nlohmann::json json = {{"outcome", AdOutcomeName(plan.outcome)},
                           {"clicked", plan.clicked},
                           {"errorCode", plan.errorCode}};
    // The key is left out when no seconds are set, so an unset value stays distinct from 0.
    if (plan.seconds) json["seconds"] = *plan.seconds;
    return json;
}

nlohmann::json Ads(const AdFormatSettings& ads) {
    nlohmann::json outcomes = nlohmann::json::array();
    for (const AdPlan& plan : ads.outcomes) outcomes.push_back(Plan(plan));
    // Each inner pair starts with a string, which is what makes the JSON library build an object;
    // an element of another shape would turn the list into an array.
    return {{"outcomes", outcomes},
            {"then", Plan(ads.then)},
            {"seconds", ads.seconds},
            {"unit", ads.unit}};
}

nlohmann::json Kit(const KitSettings& kit) {
    nlohmann::json remote = nlohmann::json::object();
    for (const auto& [name, value] : kit.remote) remote[name] = value;
    // An empty readyAfter is written as the text "never", a set one as its number.
    return {{"readyAfter", kit.readyAfter ? nlohmann::json(*kit.readyAfter) : "never"},
            {"consent", VeskKit::UserStatusName(kit.consent)},
            {"remote", remote},
            {"uaStream", kit.uaStream},
            {"rewardItem", {{"label", kit.rewardLabel}, {"amount", kit.rewardAmount}}},
            {"rewarded", Ads(kit.rewarded)},
            {"interstitial", Ads(kit.interstitial)},
            {"banner", Ads(kit.banner)}};
}

}  // namespace

nlohmann::json WriteSettings(const Settings& settings) {
    return {{"kit", Kit(settings.kit)},
            {"facebook", {{"init", FacebookInitName(settings.facebook.init)}}},
            {"firebase", {{"status", Firebase::DependencyStatusName(settings.firebase.status)}}}};
}

}  // namespace services
