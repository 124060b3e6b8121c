// A shipped level simulated headless as `pirouette sim` runs it, driven by the autopilot:
// the cost of one frame, and of building a level scene from its file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench/level_run.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/net/http.h"
#include "engine/prefs/player_prefs.h"
#include "game/run/level_manager.h"
#include "game/scenes/autopilot.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/level_scene_builder.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The most crowded shipped level (three paths, gaps, ice, rivals and moving hazards), or the
// file named by BENCH_LEVEL.
std::filesystem::path BenchLevel() {
    if (const char* f = std::getenv("BENCH_LEVEL")) return f;
    return GameScenes::Find(GameScenes::LevelsFolder()).levels.back();
}

using Run = LevelRun;

void LevelFrameWithAutopilot(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::PlayerPrefs::Use(nullptr);
    engine::Random::InitState(1);
    std::filesystem::path file = BenchLevel();
    auto run = std::make_unique<Run>(file);
    int frames = 0, levels = 0;
    for (auto _ : state) {
        run->autopilot.Step();
        run->world.Frame(kFrame);
        ++frames;
        if (run->Over()) {
            state.PauseTiming();
            // The level is over: play it again from the start.
            run.reset();
            run = std::make_unique<Run>(file);
            ++levels;
            state.ResumeTiming();
        }
    }
    state.counters["levels_finished"] = levels;
    state.counters["frames"] = frames;
}
BENCHMARK(LevelFrameWithAutopilot)->Unit(benchmark::kMicrosecond)->Iterations(20000);

void LoadLevelSceneFromFile(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::PlayerPrefs::Use(nullptr);
    std::filesystem::path file = BenchLevel();
    engine::World world;
    world.RegisterScene(1, "Level", [file] { LevelSceneBuilder::BuildFromFile(file); });
    world.RegisterScene(2, "Empty", [] {});
    world.Boot(2);
    for (auto _ : state) {
        world.LoadSceneNow(1);
        state.PauseTiming();
        world.LoadSceneNow(2);
        state.ResumeTiming();
    }
}
BENCHMARK(LoadLevelSceneFromFile)->Unit(benchmark::kMillisecond);

}  // namespace
