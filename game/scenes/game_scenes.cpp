/*
 * Looks for level and bonus files in a folder and registers a scene builder under each build
 * index. Register scans once and stores file paths in the builders, so a level file is loaded only
 * when its scene is built, and files added later go unnoticed. Where level 1 or a bonus file is
 * missing, a notice scene takes its index.
 */
#include "game/scenes/game_scenes.h"

#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "game/run/game_manager.h"
#include "game/scenes/boot_screen.h"
#include "game/scenes/level_notice.h"
#include "game/scenes/level_scene_builder.h"
#include "game/screens/sound_switches.h"
#include "game/shop/shop_manager.h"

namespace {

// Past this many the folder scan stops; the ladder of levels is far shorter.
constexpr int kMostLevels = 50;

void BuildBoot(int numberOfLevel) {
    SoundSwitches::ApplyStored();
    engine::GameObject& session = engine::CreateGameObject("GameManager");
    session.AddComponent<GameManager>().numberOfLevel = numberOfLevel;
    engine::CreateGameObject("ShopManager").AddComponent<ShopManager>();
    BootScreen::Build();
}

}  // namespace

std::filesystem::path GameScenes::LevelsFolder() {
    return engine::Resources::Root() / "levels";
}

std::filesystem::path GameScenes::LevelFileName(int number) {
    char name[32];
    // Pads to two digits, so 7 gives level_07.json and 12 gives level_12.json.
    std::snprintf(name, sizeof name, "level_%02d.json", number);
    return name;
}

std::filesystem::path GameScenes::BonusFileName(int buildIndex) {
    return "bonus_" + std::to_string(buildIndex) + ".json";
}

GameScenes::Catalogue GameScenes::Find(const std::filesystem::path& folder) {
    Catalogue catalogue;
    std::error_code error;
    int number = 1;
    // Stops at the first gap, so the entry at position i is always level i + 1. Staying below
    // kFirstBonusScene keeps level indexes from colliding with the bonus scenes.
    for (; number < kFirstBonusScene && number <= kMostLevels; ++number) {
        std::filesystem::path file = folder / LevelFileName(number);
        // The overload with an error code does not throw on a failed check; the file simply counts
        // as absent.
        if (!std::filesystem::is_regular_file(file, error)) break;
        catalogue.levels.push_back(file);
    }
    // With levels 1, 2 and 4 present, the scan stops at 3 and this loop warns about 4.
    for (int later = number + 1; later <= kMostLevels; ++later)
        if (std::filesystem::is_regular_file(folder / LevelFileName(later), error))
            engine::Log::Warning("levels: " + (folder / LevelFileName(later)).string() +
                                 " is not used: " + LevelFileName(number).string() + " is missing");
    for (int index : {kFirstBonusScene, kSecondBonusScene}) {
        std::filesystem::path file = folder / BonusFileName(index);
        if (std::filesystem::is_regular_file(file, error)) catalogue.bonus[index] = file;
    }
    return catalogue;
}

void GameScenes::Register(engine::World& world, const std::filesystem::path& folder) {
    Catalogue catalogue = Find(folder);
    int count = static_cast<int>(catalogue.levels.size());
    if (count == 0) engine::Log::Error("levels: no level files in " + folder.string());
    // Never passes 0, since index 1 is registered even when no level file was found.
    world.RegisterScene(kBootScene, "Boot", [count] { BuildBoot(count > 0 ? count : 1); });
    for (int i = 0; i < count; ++i) {
        // Copied into the lambda by value, because the catalogue is gone by the time the scene is
        // built.
        std::filesystem::path file = catalogue.levels[i];
        world.RegisterScene(i + 1, "Level" + std::to_string(i + 1),
                            [file] { LevelSceneBuilder::BuildFromFile(file); });
    }
    if (count == 0)
        world.RegisterScene(1, "Level1", [] { LevelNotice::Build("This level cannot be played"); });
    for (int index : {kFirstBonusScene, kSecondBonusScene}) {
        auto it = catalogue.bonus.find(index);
        if (it == catalogue.bonus.end()) {
            engine::Log::Error("levels: no " + BonusFileName(index).string() + " in " +
                               folder.string());
            world.RegisterScene(index, "Bonus" + std::to_string(index),
                                [] { LevelNotice::Build("This level cannot be played"); });
            continue;
        }
        std::filesystem::path file = it->second;
        world.RegisterScene(index, "Bonus" + std::to_string(index),
                            [file] { LevelSceneBuilder::BuildFromFile(file); });
    }
}
