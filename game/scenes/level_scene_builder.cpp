/*
 * Turns checked level data into the objects of a playable scene. Build works from the ground up:
 * paths and finish, then the track objects, the player, the camera that follows her, and last the
 * director with its screens and shop. The order matters, because later parts hold pointers to or
 * take positions from earlier ones. BuildFromFile puts the loader in front and shows a notice
 * instead when loading fails.
 */
#include "game/scenes/level_scene_builder.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/graphics/virtual_camera.h"
#include "game/run/game_manager.h"
#include "game/run/level_manager.h"
#include "game/run/path_follower.h"
#include "game/run/player_controller.h"
#include "game/scenes/dancer_figure.h"
#include "game/scenes/level_hud.h"
#include "game/scenes/level_loader.h"
#include "game/scenes/level_notice.h"
#include "game/scenes/screens_builder.h"
#include "game/scenes/shop_builder.h"
#include "game/scenes/track_builder.h"
#include "game/scenes/track_objects.h"
#include "game/shop/shop_manager.h"

void LevelSceneBuilder::Build(const LevelData& level) {
    engine::GameObject& track = engine::CreateGameObject("Track");
    // Kept in the order of level.paths, so an object's path number and the follower's loop can
    // index it directly.
    std::vector<engine::PathCreator*> creators;
    for (std::size_t i = 0; i < level.paths.size(); ++i) {
        engine::PathCreator& creator =
            TrackBuilder::BuildPath(level.paths[i], static_cast<int>(i), &track.transform());
        TrackBuilder::BuildSurface(level.paths[i], creator, static_cast<int>(i),
                                   &track.transform());
        creators.push_back(&creator);
    }
    engine::Transform& endPlatform = TrackBuilder::BuildFinish(level.finish, &track.transform());

    engine::GameObject& objects = engine::CreateGameObject("TrackObjects");
    for (const ObjectData& object : level.objects)
        TrackObjects::Build(object, creators, &objects.transform());

    // The player starts where the first path is entered.
    engine::GameObject& playerObject = engine::CreateGameObject("Player");
    // Needs at least one path; the loader refuses a level without any.
    const PathData& first = level.paths.front();
    playerObject.transform().SetPosition(creators.front()->GetPointAtDistance(first.startDistance));
    playerObject.transform().SetRotation(
        creators.front()->GetRotationAtDistance(first.startDistance));
    auto& follower = playerObject.AddComponent<PathFollower>();
    for (std::size_t i = 0; i < level.paths.size(); ++i)
        follower.paths.push_back(
            {creators[i], level.paths[i].startDistance, level.paths[i].endJumpPower});
    PlayerController& player = AddPlayerDancer(playerObject);
    player.endPlatform = &endPlatform;

    engine::GameObject& cameraObject = engine::CreateGameObject("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::VirtualCamera>();
    camera.offset = {0, 6, -9};
    camera.Follow = player.character;
    camera.LookAt = player.character;
    // The offset is in the player's own space: 6 up and 9 behind. An unrotated, unscaled player at
    // (0, 0, 5) puts the camera at (0, 6, -4). Position and targets are set before the snap.
    cameraObject.transform().SetPosition(playerObject.transform().TransformPoint(camera.offset));
    camera.Snap();
    player.vCam = &camera;

    engine::GameObject& directorObject = engine::CreateGameObject("LevelManager");
    auto& director = directorObject.AddComponent<LevelManager>();
    // The inner call runs first: the HUD creates the panels that ScreensBuilder then fills.
    ScreensBuilder::Build(director, LevelHud::Build(director, cameraObject.transform()));
    ShopBuilder::Build(director);

    // A level loaded without the boot scene still has a wardrobe to dress the dancer from.
    if (!ShopManager::Instance) engine::CreateGameObject("ShopManager").AddComponent<ShopManager>();
}

bool LevelSceneBuilder::BuildFromFile(const std::filesystem::path& file) {
    std::vector<LevelError> errors;
    auto level = LevelLoader::LoadFile(file, errors);
    if (!level) {
        // The loader gathers the problems of a file in one pass, so they are logged together.
        for (const LevelError& error : errors) engine::Log::Error("level " + error.Describe());
        LevelNotice::Build("This level cannot be played");
        return false;
    }
    Build(*level);
    return true;
}
