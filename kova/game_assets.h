#pragma once
// Game-wide asset references, made from the "GameAssets" template on first use.
#include "engine/core/game_object.h"

namespace KOVA {

class GameAssets : public engine::Behaviour<GameAssets> {
  public:
    engine::Ref<engine::GameObject> Player;

    static inline engine::Ref<GameAssets> _Instance;
    // Null, with the reason logged, when the template is missing or lacks the component.
    static GameAssets* Instance();
};

}  // namespace KOVA
