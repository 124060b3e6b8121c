#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/commands.h"
#include "app/game_wiring.h"
#include "app/options.h"
#include "engine/core/app.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/sim/scenario.h"
#include "engine/sim/scenario_runner.h"
#include "engine/sim/trace_file.h"
#include "engine/ui/ui_input.h"
#include "game/scenes/autopilot.h"
#include "game/scenes/run_report.h"
#include "game/scenes/world_time_reply.h"
#include "sdk/start_hooks.h"
#include "services/services.h"

namespace {

int SimUsage() {
    std::fprintf(stderr,
                 "usage: pirouette sim --scenario FILE [--trace OUT.jsonl] [--data-dir DIR] "
                 "[--fresh] [--report]\n");
    return 2;
}

// Removes only what the game itself writes in its data folder.
void ClearSavedState(const std::filesystem::path& dir) {
    std::error_code ignored;
    for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm"})
        std::filesystem::remove(dir / name, ignored);
    std::filesystem::remove_all(dir / "SerializedStorage", ignored);
}

// The scenario's starting preferences, typed by their JSON form or an explicit kind.
void ApplyPrefs(const nlohmann::json& prefs) {
    for (auto& [key, value] : prefs.items()) {
        const nlohmann::json& v = value.is_object() ? value.begin().value() : value;
        std::string kind = value.is_object()       ? value.begin().key()
                           : v.is_number_integer() ? "int"
                           : v.is_number()         ? "float"
                                                   : "text";
        if (kind == "int")
            engine::PlayerPrefs::SetInt(key, v.get<int>());
        else if (kind == "float")
            engine::PlayerPrefs::SetFloat(key, v.get<float>());
        else
            engine::PlayerPrefs::SetString(key, v.is_string() ? v.get<std::string>() : v.dump());
    }
}

}  // namespace

int RunSim(const std::vector<std::string>& args) {
    Options options(args);
    auto scenarioPath = options.Value("--scenario");
    auto tracePath = options.Value("--trace");
    auto dataDir = options.Value("--data-dir");
    bool fresh = options.Flag("--fresh");
    bool report = options.Flag("--report");
    if (!options.error().empty() || !scenarioPath || !options.rest().empty()) {
        if (!options.error().empty())
            std::fprintf(stderr, "pirouette sim: %s\n", options.error().c_str());
        return SimUsage();
    }

    WorldTimeReply::Allow();
    services::RegisterScenarioSections();
    engine::ScenarioError error;
    auto scenario = engine::LoadScenario(*scenarioPath, error);
    if (!scenario) {
        std::fprintf(stderr, "pirouette sim: %s\n", error.Describe().c_str());
        return 2;
    }
    std::string worldTimeError;
    auto worldTime =
        WorldTimeReply::FromSection(scenario->sections.contains(WorldTimeReply::kSection)
                                        ? &scenario->sections[WorldTimeReply::kSection]
                                        : nullptr,
                                    worldTimeError);
    if (!worldTime) {
        std::fprintf(stderr, "pirouette sim: %s: %s\n", scenario->file.c_str(),
                     worldTimeError.c_str());
        return 2;
    }
    if (dataDir) engine::App::SetDataDir(*dataDir);
    if (fresh) ClearSavedState(engine::App::persistentDataPath());

    std::optional<engine::TraceFile> trace;
    if (tracePath) {
        if (auto parent = std::filesystem::path(*tracePath).parent_path(); !parent.empty())
            std::filesystem::create_directories(parent);
        trace.emplace(*tracePath);
        if (!trace->ok()) {
            std::fprintf(stderr, "pirouette sim: cannot write the trace to %s\n",
                         tracePath->c_str());
            return 2;
        }
    }

    engine::PlayerPrefs::OpenDefault();
    ApplyPrefs(scenario->prefs);

    engine::World world;
    auto problems = services::Configure(scenario->sections);
    if (!problems.empty()) {
        for (auto& problem : problems)
            std::fprintf(stderr, "pirouette sim: %s: %s\n", scenario->file.c_str(),
                         problem.c_str());
        return 2;
    }
    RegisterScenes(world);
    QuorSdk::RegisterStartHooks(world);
    ConnectSdkLayer();
    WorldTimeReply::Install(*worldTime);
    engine::ScenarioRunner runner(*scenario);
    runner.SetClicker([&world](const std::string& name) {
        return world.Service<engine::UiInput>().ClickByName(name);
    });
    Autopilot autopilot;
    runner.SetAutopilot([&autopilot] { autopilot.Step(); });
    RunReport runReport;
    engine::ScenarioResult result = runner.Run(world);
    if (report) std::fputs(runReport.Table().c_str(), stdout);
    std::fprintf(result.passed ? stdout : stderr, "%s: %s\n", scenario->file.c_str(),
                 result.message.c_str());
    return result.passed ? 0 : 1;
}
