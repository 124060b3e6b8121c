#pragma once
// What the player sees while the game starts: the title and the loading line with its
// animated dots.
#include "engine/core/game_object.h"

namespace BootScreen {

engine::GameObject& Build();

}  // namespace BootScreen
