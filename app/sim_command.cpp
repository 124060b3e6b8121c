/*
 * Runs one scenario and reports how it went. RunSim reads the options, loads the scenario, hooks
 * up the traces asked for, prepares a world and plays the scenario in it, then prints the result
 * and the optional reports. The exit status is 0 for a pass, 1 for a failed run or an HTML report
 * that cannot be written, and 2 when the arguments, the loading or the preparation fail.
 */
#include <cstdio>

#include "app/commands.h"
#include "app/options.h"
#include "app/scenario_game.h"
#include "engine/core/app.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "game/scenes/run_report.h"
#include "report/html_report.h"

namespace {

// On standard output when asked for (status 0), else on standard error (status 2).
int SimUsage(std::FILE* to = stderr) {
    std::fprintf(to,
                 "usage: pirouette sim --scenario FILE [--trace OUT.jsonl] [--data-dir DIR] "
                 "[--fresh] [--report] [--html OUT.html]\n");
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
    auto htmlPath = options.Value("--html");
    if (!options.error().empty() || !scenarioPath || !options.rest().empty()) {
        if (!options.error().empty())
            std::fprintf(stderr, "pirouette sim: %s\n", options.error().c_str());
        return SimUsage();
    }

    std::vector<engine::TraceRecord> records;  // outlives the game that fills it
    auto game = ScenarioGame::Load("sim", *scenarioPath);
    if (!game) return 2;
    if (dataDir) engine::App::SetDataDir(*dataDir);
    // Comes after SetDataDir, so --fresh clears the state under the folder given by --data-dir and
    // not the default one.
    if (fresh) ClearSavedState(engine::App::persistentDataPath());
    if (tracePath) game->TraceTo(*tracePath);
    if (htmlPath) game->CollectTrace(records);

    engine::World world;
    if (!game->Prepare(world)) return 2;
    RunReport runReport;
    engine::ScenarioResult result = game->runner().Run(world);
    // The trace is ended before its records are turned into a report.
    game->EndTrace();
    if (report) std::fputs(runReport.Table().c_str(), stdout);
    std::fprintf(result.passed ? stdout : stderr, "%s: %s\n", game->scenario().file.c_str(),
                 result.message.c_str());
    // Written whatever the outcome: a failed run is the one most worth reading.
    std::string error;
    // A report that cannot be written gives status 1 even when the scenario passed.
    if (htmlPath && !report::WriteHtmlReport(records, game->scenario().file, *htmlPath, error)) {
        std::fprintf(stderr, "pirouette sim: %s\n", error.c_str());
        return 1;
    }
    return result.passed ? 0 : 1;
}
