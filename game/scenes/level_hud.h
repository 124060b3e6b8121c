#pragma once
// The user interface of a level scene: the run's display (level number, coin counter,
// progress bar, tap meter), the gift bar, and the screens and prompts the director opens.
// The screens are named, hidden panels here; ScreensBuilder fills them.
#include "engine/core/game_object.h"

class LevelManager;

class LevelHud {
  public:
    // Builds the canvas and fills the director's references. `camera` carries the 3D point
    // picked-up coins fly to.
    static engine::GameObject& Build(LevelManager& director, engine::Transform& camera);
};
