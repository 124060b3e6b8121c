#pragma once
// Assembles a level scene from its level data: the track, its objects, the player's dancer
// with her track follower and camera, the level director and the screens.
#include <filesystem>

#include "game/scenes/level_data.h"

class LevelSceneBuilder {
  public:
    static void Build(const LevelData& level);
    // Loads and checks the file first; a file with problems is reported (file, place and
    // reason, one log error each) and the scene holds only a notice, so the level never starts.
    // Returns whether the level was built.
    static bool BuildFromFile(const std::filesystem::path& file);
};
