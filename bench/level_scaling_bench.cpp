// How a level's frame cost scales: with its length, and with rivals asleep far ahead.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "bench/level_run.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/run/level_manager.h"
#include "game/scenes/autopilot.h"
#include "game/scenes/level_scene_builder.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kPathLength = 100;

// A straight chain of `paths` 100-unit paths along +z, each with the same coins, gates, saw
// and rival, and `farRivals` more rivals standing on the last path.
std::filesystem::path WriteLevel(int paths, int farRivals) {
    nlohmann::json level = {{"name", "scaling"}};
    for (int i = 0; i < paths; ++i) {
        float z = static_cast<float>(i) * (kPathLength + 10);
        nlohmann::json path = {{"anchors", {{0, 0, z}, {0, 0, z + kPathLength}}}, {"width", 5}};
        if (i == 0) {
            path["startDistance"] = 2;
            path["endJumpPower"] = 3;
        } else {
            path["startDistance"] = 1;
        }
        level["paths"].push_back(path);
        level["objects"].push_back({{"kind", "coin"}, {"path", i}, {"at", 10}, {"count", 5}});
        level["objects"].push_back(
            {{"kind", "gate"}, {"path", i}, {"at", 30}, {"x", 1}, {"effect", "dress+"}});
        level["objects"].push_back({{"kind", "saw"}, {"path", i}, {"at", 50}, {"x", -1.5}});
        level["objects"].push_back(
            {{"kind", "rival"}, {"path", i}, {"at", 70}, {"x", -1.5}, {"coins", 2}});
    }
    for (int r = 0; r < farRivals; ++r)
        level["objects"].push_back({{"kind", "rival"},
                                    {"path", paths - 1},
                                    {"at", 20 + 70.0 * r / std::max(1, farRivals)},
                                    {"x", (r % 3 - 1) * 1.5},
                                    {"coins", 2}});
    float end = static_cast<float>(paths - 1) * (kPathLength + 10) + kPathLength;
    level["finish"] = {{"platform", {0, -1, end + 12}}, {"tiles", 10}};
    auto file =
        std::filesystem::temp_directory_path() /
        ("pirouette_scaling_" + std::to_string(paths) + "_" + std::to_string(farRivals) + ".json");
    std::ofstream(file) << level.dump(2);
    return file;
}

using Run = LevelRun;

// Average frame of a whole run with the autopilot, from start to the level's end.
void WholeRunByLength(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::PlayerPrefs::Use(nullptr);
    engine::Random::InitState(1);
    auto file = WriteLevel(static_cast<int>(state.range(0)), 0);
    auto run = std::make_unique<Run>(file);
    for (auto _ : state) {
        run->autopilot.Step();
        run->world.Frame(kFrame);
        if (run->Over()) {
            state.PauseTiming();
            run.reset();  // one world at a time: the new one becomes the current world
            run = std::make_unique<Run>(file);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(WholeRunByLength)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond)->Iterations(20000);

// The first 8 s of a run, while the rivals on the far path are well beyond 70 units. The
// autopilot's survey of the level on its first step is the stand-in player's work, not the
// simulation's, and is left out of the time.
void FarRivalsAsleep(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::PlayerPrefs::Use(nullptr);
    engine::Random::InitState(1);
    auto file = WriteLevel(4, static_cast<int>(state.range(0)));
    auto run = std::make_unique<Run>(file);
    int frames = 0;
    for (auto _ : state) {
        if (frames == 0) {
            state.PauseTiming();
            run->autopilot.Step();
            state.ResumeTiming();
        } else {
            run->autopilot.Step();
        }
        run->world.Frame(kFrame);
        if (++frames == 480) {
            state.PauseTiming();
            run.reset();  // one world at a time: the new one becomes the current world
            run = std::make_unique<Run>(file);
            frames = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(FarRivalsAsleep)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond)->Iterations(9600);

}  // namespace
