#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/commands.h"
#include "app/game_wiring.h"
#include "app/options.h"
#include "engine/core/app.h"
#include "engine/core/world.h"
#include "engine/sim/scenario.h"
#include "engine/sim/scenario_runner.h"
#include "engine/sim/trace_file.h"

namespace {

int SimUsage() {
    std::fprintf(stderr,
                 "usage: pirouette sim --scenario FILE [--trace OUT.jsonl] [--data-dir DIR] "
                 "[--fresh]\n");
    return 2;
}

// Removes only what the game itself writes in its data folder.
void ClearSavedState(const std::filesystem::path& dir) {
    std::error_code ignored;
    for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm"})
        std::filesystem::remove(dir / name, ignored);
    std::filesystem::remove_all(dir / "SerializedStorage", ignored);
}

}  // namespace

int RunSim(const std::vector<std::string>& args) {
    Options options(args);
    auto scenarioPath = options.Value("--scenario");
    auto tracePath = options.Value("--trace");
    auto dataDir = options.Value("--data-dir");
    bool fresh = options.Flag("--fresh");
    if (!options.error().empty() || !scenarioPath || !options.rest().empty()) {
        if (!options.error().empty()) std::fprintf(stderr, "pirouette sim: %s\n", options.error().c_str());
        return SimUsage();
    }

    engine::ScenarioError error;
    auto scenario = engine::LoadScenario(*scenarioPath, error);
    if (!scenario) {
        std::fprintf(stderr, "pirouette sim: %s\n", error.Describe().c_str());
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
            std::fprintf(stderr, "pirouette sim: cannot write the trace to %s\n", tracePath->c_str());
            return 2;
        }
    }

    engine::World world;
    RegisterScenes(world);
    engine::ScenarioRunner runner(*scenario);
    engine::ScenarioResult result = runner.Run(world);
    std::fprintf(result.passed ? stdout : stderr, "%s: %s\n", scenario->file.c_str(),
                 result.message.c_str());
    return result.passed ? 0 : 1;
}
