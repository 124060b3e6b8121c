#pragma once
// The game's scenes by build index: the boot scene 0, the level scenes 1 to the number of
// level files, and the bonus scenes 51 and 52, each level built from its file in the
// levels folder (level_01.json, level_02.json, ...; bonus_51.json, bonus_52.json).
#include <filesystem>
#include <map>
#include <vector>

namespace engine {
class World;
}

class GameScenes {
  public:
    static constexpr int kBootScene = 0;
    static constexpr int kFirstBonusScene = 51;
    static constexpr int kSecondBonusScene = 52;

    struct Catalogue {
        std::vector<std::filesystem::path> levels;   // level i + 1 at index i
        std::map<int, std::filesystem::path> bonus;  // by build index
    };

    // <content root>/levels
    static std::filesystem::path LevelsFolder();
    // The level files of `folder`: level_01.json onwards without a gap, and the bonus files.
    static Catalogue Find(const std::filesystem::path& folder);
    static std::filesystem::path LevelFileName(int number);
    static std::filesystem::path BonusFileName(int buildIndex);

    static void Register(engine::World& world,
                         const std::filesystem::path& folder = LevelsFolder());
};
