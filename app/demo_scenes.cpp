// The game's scenes and the services its run calls.
#include "app/game_wiring.h"
#include "game/scenes/game_scenes.h"

void RegisterScenes(engine::World& world) {
    GameScenes::Register(world);
}
