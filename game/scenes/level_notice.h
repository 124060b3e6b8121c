#pragma once
// A scene that shows one line of text and nothing else: the boot screen, or what stands in
// for a level whose file could not be used.
#include <string>

#include "engine/core/game_object.h"

class LevelNotice {
  public:
    static engine::GameObject& Build(const std::string& text);
};
