#include <cstdio>

#include "app/commands.h"
#include "app/options.h"
#include "app/scenario_game.h"
#include "engine/core/app.h"
#include "engine/core/world.h"
#include "game/scenes/run_report.h"

namespace {

// On standard output when asked for (status 0), else on standard error (status 2).
int SimUsage(std::FILE* to = stderr) {
    std::fprintf(to,
                 "usage: pirouette sim --scenario FILE [--trace OUT.jsonl] [--data-dir DIR] "
                 "[--fresh] [--report]\n");
    return to == stdout ? 0 : 2;
}

}  // namespace

int RunSim(const std::vector<std::string>& args) {
    if (HelpAsked(args)) return SimUsage(stdout);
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

    auto game = ScenarioGame::Load("sim", *scenarioPath);
    if (!game) return 2;
    if (dataDir) engine::App::SetDataDir(*dataDir);
    if (fresh) ClearSavedState(engine::App::persistentDataPath());
    if (tracePath) game->TraceTo(*tracePath);

    engine::World world;
    if (!game->Prepare(world)) return 2;
    RunReport runReport;
    engine::ScenarioResult result = game->runner().Run(world);
    game->EndTrace();
    if (report) std::fputs(runReport.Table().c_str(), stdout);
    std::fprintf(result.passed ? stdout : stderr, "%s: %s\n", game->scenario().file.c_str(),
                 result.message.c_str());
    return result.passed ? 0 : 1;
}
