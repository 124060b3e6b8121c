// Plays each level file with the autopilot, headless, one World::Frame per call of
// SimulateFrame, and prints the outcome. Run under callgrind with
// --toggle-collect=SimulateFrame to count the instructions of the simulation alone.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/level_run.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/player_prefs.h"
#include "game/run/game_manager.h"
#include "game/run/level_manager.h"
#include "game/scenes/game_scenes.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kMaxFrames = 60 * 120;

// Kept out of line so callgrind can collect this function alone.
[[gnu::noinline]] void SimulateFrame(engine::World& world) {
    world.Frame(kFrame);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> files(argv + 1, argv + argc);
    if (files.empty()) files = GameScenes::Find(GameScenes::LevelsFolder()).levels;
    engine::LogCapture quiet;
    engine::PlayerPrefs::Use(nullptr);
    for (const auto& file : files) {
        engine::Random::InitState(1);
        LevelRun run(file);
        int frames = 0;
        while (!run.Over() && frames < kMaxFrames) {
            run.autopilot.Step();
            SimulateFrame(run.world);
            ++frames;
        }
        LevelManager* director = LevelManager::Instance.get();
        std::printf("%s frames=%d coins=%d\n", file.filename().string().c_str(), frames,
                    director ? director->coinCount : -1);
    }
    return 0;
}
