#pragma once
// Runs the game-state machine of a scene and switches its screen objects with it.
#include <vector>

#include "engine/core/game_object.h"
#include "kova/game_state.h"
#include "kova/state_mate.h"

namespace KOVA {

class GameStateManager : public engine::Behaviour<GameStateManager> {
  public:
    static inline engine::Ref<GameStateManager> Instance;

    // Null while no manager exists.
    static IStateMateAccess<GameState>* stateAccess();
    // Init while no manager exists.
    static GameState State();
    static bool inAction() { return State() == GameState::Action; }
    static void RequestSwitch(GameState gs);

    void Awake() override;
    void Start() override;

    StateMate<GameState> stateMate{GameState::Init, true, true};
    std::vector<engine::Ref<engine::GameObject>> startObjs;
    std::vector<engine::Ref<engine::GameObject>> purchaseObjs;
    std::vector<engine::Ref<engine::GameObject>> inGameObjs;
};

}  // namespace KOVA
