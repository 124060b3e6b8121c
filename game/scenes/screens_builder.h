#pragma once
// The screens around a run: the start screen with its settings panel, the success screen,
// the fail screen and the bonus offer. Builds their widgets on the level's canvas, into the
// panels the director already holds, and puts the screens' components on them.
#include "engine/core/game_object.h"

class LevelManager;

class ScreensBuilder {
  public:
    // `canvas` is the level's canvas holding the director's panels and the start panel.
    static void Build(LevelManager& director, engine::GameObject& canvas);
};
