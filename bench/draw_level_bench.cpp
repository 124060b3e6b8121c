// The draw time of a whole level run as the window draws it: level 6 (or BENCH_LEVEL) played
// by the autopilot, every frame drawn offscreen at 720 x 1280 and waited for, on Mesa's
// llvmpipe with one rasterizer thread unless LP_NUM_THREADS says otherwise.
//
// Each frame is drawn BENCH_DRAWS times (default 2) and its fastest draw counts, so a
// moment of load from elsewhere on the machine does not pass for a slow frame. The CPU time
// of the whole process (the rasterizer thread included) is reported beside the wall time:
// on a busy machine it is the steadier figure, and on an idle one the wall time is not above it.
// BENCH_SHOTS=DIR saves every 60th frame there as a PNG, to look at what was measured;
// BENCH_CSV=FILE writes each frame's figures (frame, wall ms, CPU ms, meshes, triangles).
// goal_met says whether the wall times meet the goal below.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/level_run.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/debug/debug_draw.h"
#include "engine/graphics/particle_system.h"
#include "engine/prefs/player_prefs.h"
#include "game/scenes/game_scenes.h"
#include "render/frame_capture.h"
#include "render/frame_renderer.h"
#include "render/window.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr int kLevel = 6;
// After the outcome: the success or fail screen comes 1.25 s later.
constexpr int kFramesAfterOutcome = 120;
constexpr int kShotEvery = 60;
// The goal: a mean draw of at most 8 ms and no frame over 12 ms.
constexpr double kMeanGoalMs = 8;
constexpr double kFrameGoalMs = 12;

std::filesystem::path BenchLevel() {
    if (const char* f = std::getenv("BENCH_LEVEL")) return f;
    return GameScenes::LevelsFolder() / GameScenes::LevelFileName(kLevel);
}

int DrawsPerFrame() {
    const char* text = std::getenv("BENCH_DRAWS");
    int draws = text ? std::atoi(text) : 2;
    return std::max(draws, 1);
}

// The window and renderer live for the whole program: GL contexts are slow to make.
struct Offscreen {
    render::Window window;
    std::unique_ptr<render::FrameRenderer> renderer;
    bool ok = false;
    Offscreen() {
        // Must be set before the GL driver loads.
        setenv("LP_NUM_THREADS", "1", 0);
        render::WindowOptions options;
        options.size = {kWidth, kHeight};
        options.offscreen = true;
        std::string error;
        if (!window.Open(options, error)) {
            std::fprintf(stderr, "cannot open an offscreen window: %s\n", error.c_str());
            return;
        }
        renderer = std::make_unique<render::FrameRenderer>(window.gl());
        ok = renderer->Init(window.flavour());
    }
    struct Cost {
        double wall = 0, cpu = 0;  // milliseconds
    };
    Cost TimedDraw(engine::World& world) {
        auto start = std::chrono::steady_clock::now();
        double cpuStart = CpuMillis();
        renderer->Draw(world, kWidth, kHeight);
        window.gl().Finish();
        return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count(),
                CpuMillis() - cpuStart};
    }

    static double CpuMillis() {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    }
};

Offscreen& TheScreen() {
    static Offscreen screen;
    return screen;
}

void DrawLevelRun(benchmark::State& state) {
    Offscreen& screen = TheScreen();
    if (!screen.ok) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    engine::LogCapture quiet;
    engine::PlayerPrefs::Use(nullptr);
    engine::Screen::SetSize(kWidth, kHeight);
    engine::ParticleSystem::SetSimulationEnabled(true);
    engine::DebugDraw::SetRecording(true);
    const char* shots = std::getenv("BENCH_SHOTS");
    const char* csvFile = std::getenv("BENCH_CSV");
    std::FILE* csv = csvFile ? std::fopen(csvFile, "w") : nullptr;
    if (csv) std::fprintf(csv, "frame,wall_ms,cpu_ms,meshes,triangles\n");
    int draws = DrawsPerFrame();

    std::vector<double> millis, cpu;
    double worstMeshes = 0, worstTriangles = 0;
    int worstFrame = 0;
    for (auto _ : state) {
        engine::Random::InitState(1);
        LevelRun run(BenchLevel());
        // Shaders, textures and meshes go up to the GPU on the first draws.
        for (int i = 0; i < 3; ++i) screen.TimedDraw(run.world);
        millis.clear();
        cpu.clear();

        int after = 0;
        while (after < kFramesAfterOutcome) {
            run.autopilot.Step();
            run.world.Frame(kFrame);
            double best = 1e9, bestCpu = 1e9;
            for (int d = 0; d < draws; ++d) {
                Offscreen::Cost cost = screen.TimedDraw(run.world);
                best = std::min(best, cost.wall);
                bestCpu = std::min(bestCpu, cost.cpu);
            }
            cpu.push_back(bestCpu);

            if (csv)
                std::fprintf(csv, "%zu,%.3f,%.3f,%d,%d\n", millis.size(), best, bestCpu,
                             screen.renderer->counts().meshes, screen.renderer->counts().triangles);
            int frame = static_cast<int>(millis.size());
            if (millis.empty() || best > *std::max_element(millis.begin(), millis.end())) {
                worstFrame = frame;
                worstMeshes = screen.renderer->counts().meshes;
                worstTriangles = screen.renderer->counts().triangles;
            }
            millis.push_back(best);
            if (shots && frame % kShotEvery == 0) {
                char name[32];
                std::snprintf(name, sizeof name, "frame_%05d.png", frame);
                render::SavePng(std::filesystem::path(shots) / name,
                                render::ReadFramebuffer(screen.window.gl(), kWidth, kHeight));
            }
            if (run.Over()) ++after;
        }
    }
    if (csv) std::fclose(csv);
    double total = 0, cpuTotal = 0;
    for (double m : millis) total += m;
    for (double m : cpu) cpuTotal += m;
    std::vector<double> sorted = millis;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double share) {
        return sorted.empty() ? 0.0
                              : sorted[std::min(sorted.size() - 1,
                                                static_cast<std::size_t>(share * sorted.size()))];
    };
    double mean = millis.empty() ? 0 : total / static_cast<double>(millis.size());
    state.counters["frames"] = static_cast<double>(millis.size());
    state.counters["mean_ms"] = mean;
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["worst_ms"] = sorted.empty() ? 0 : sorted.back();
    state.counters["cpu_mean_ms"] = cpu.empty() ? 0 : cpuTotal / static_cast<double>(cpu.size());
    state.counters["cpu_worst_ms"] = cpu.empty() ? 0 : *std::max_element(cpu.begin(), cpu.end());
    double over = static_cast<double>(std::count_if(
        millis.begin(), millis.end(), [](double m) { return m > kFrameGoalMs; }));
    state.counters["over_12ms"] = over;
    // 1 when the wall times meet the goal, 0 when not (see how loaded the machine was).
    state.counters["goal_met"] = !millis.empty() && mean <= kMeanGoalMs && over == 0;
    state.counters["worst_frame"] = worstFrame;
    state.counters["worst_meshes"] = worstMeshes;
    state.counters["worst_triangles"] = worstTriangles;
}
BENCHMARK(DrawLevelRun)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
