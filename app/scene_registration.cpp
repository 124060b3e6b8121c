// The game's scenes, registered by build index.
#include "app/game_wiring.h"
#include "game/scenes/game_scenes.h"

void RegisterScenes(engine::World& world) {
    GameScenes::Register(world);
}
