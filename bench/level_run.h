#pragma once
// One level scene built from its file and played by the autopilot, for the level benchmarks.
#include <filesystem>

#include "engine/core/world.h"
#include "game/run/level_manager.h"
#include "game/scenes/autopilot.h"
#include "game/scenes/level_scene_builder.h"

struct LevelRun {
    engine::World world;
    Autopilot autopilot;
    explicit LevelRun(const std::filesystem::path& file) {
        world.RegisterScene(1, "Level", [file] { LevelSceneBuilder::BuildFromFile(file); });
        world.Boot(1);
    }
    // The level's outcome has been reported.
    bool Over() const {
        LevelManager* director = LevelManager::Instance.get();
        return !director || director->eventSent;
    }
};
