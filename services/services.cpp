/*
 * Swaps in settings read from JSON and clears the services' state between runs. Both configure
 * calls start from a fresh default Settings, let ReadSettings write over it, and install the
 * result even when there were problems, so no setting carries over from an earlier call.
 * Configuring leaves the services' state alone. ResetAll clears that state and also puts the
 * default settings back, so it has to come before configuring, not after.
 */
#include "services/services.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/sim/scenario.h"
#include "services/adjust_state.h"
#include "services/facebook_state.h"
#include "services/firebase_state.h"
#include "services/game_analytics_state.h"
#include "services/kit_state.h"
#include "services/notification_state.h"
#include "services/scheduler.h"
#include "services/settings_reader.h"
#include "services/world_state.h"

namespace services {
namespace {

// Puts the source in front of each problem: "a.json:" and "/kit/x: unknown key" become
// "a.json:/kit/x: unknown key".
std::vector<std::string> Report(std::vector<std::string> problems, const std::string& source) {
    for (auto& problem : problems) {
        problem = source + problem;
        engine::Log::Error("services settings: " + problem);
    }
    return problems;
}

}  // namespace

void RegisterScenarioSections() {
    for (const auto& name : SettingsSections()) engine::AllowScenarioSection(name);
}

std::vector<std::string> Configure(const nlohmann::json& sections) {
    Settings settings;
    auto problems = ReadSettings(sections, settings);
    SetSettings(std::move(settings));
    return Report(std::move(problems), "");
}

std::vector<std::string> ConfigureFromFile(const std::filesystem::path& path) {
    const std::string source = path.string();
    std::ifstream file(path);
    if (!file) {
        SetSettings(Settings());
        return Report({": cannot be read; the stand-ins keep their defaults"}, source);
    }
    std::stringstream text;
    text << file.rdbuf();
    // The false turns exceptions off, so malformed text gives a discarded value to test for
    // instead of a throw.
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) {
        SetSettings(Settings());
        return Report({": is not valid JSON; the stand-ins keep their defaults"}, source);
    }
    std::vector<std::string> problems;
    // Only the file form reports unknown sections. A top level that isn't an object is left for
    // ReadSettings to report, so it is named once.
    if (json.is_object()) {
        const auto& known = SettingsSections();
        for (const auto& [key, value] : json.items())
            if (std::find(known.begin(), known.end(), key) == known.end())
                problems.push_back("/" + key + ": unknown section");
    }
    Settings settings;
    auto read = ReadSettings(json, settings);
    problems.insert(problems.end(), read.begin(), read.end());
    SetSettings(std::move(settings));
    return Report(std::move(problems), source + ":");
}

std::filesystem::path DefaultSettingsFile() {
    return engine::Resources::Root() / "services.json";
}

void ResetAll() {
    SetSettings(Settings());
    detail::ResetState<Scheduler>();
    detail::ResetState<KitState>();
    detail::ResetState<GameAnalyticsState>();
    detail::ResetState<FacebookState>();
    detail::ResetState<AdjustState>();
    detail::ResetState<FirebaseState>();
    detail::ResetState<NotificationState>();
}

}  // namespace services
