/*
 * Puts a state machine behind static calls that reach the current manager through Instance. Awake
 * builds the machine and registers states and permitted moves; Start applies the initial switches,
 * so it relies on Awake having run. Without a manager, State reads Init and a requested switch is
 * logged and dropped.
 */
#include "kova/game_state_manager.h"

#include "engine/core/log.h"

namespace KOVA {

IStateMateAccess<GameState>* GameStateManager::stateAccess() {
    // The pointer leads into the manager itself, so it must not outlive that object.
    return Instance ? &Instance->stateMate : nullptr;
}

GameState GameStateManager::State() {
    return Instance ? Instance->stateMate.CurrentState() : GameState::Init;
}

void GameStateManager::RequestSwitch(GameState gs) {
    if (!Instance) {
        engine::Log::Error("GameStateManager: no manager to switch to " + EnumText(gs));
        return;
    }
    Instance->stateMate.SwitchState(gs);
}

void GameStateManager::Awake() {
    Instance = this;
    // Assigning replaces the whole machine, so it has to precede the registrations below.
    stateMate = StateMate<GameState>(GameState::Init, true, true);
    stateMate.AddStateWithEnableList(GameState::Init, startObjs);
    stateMate.AddStateWithEnableList(GameState::Purchase, purchaseObjs);
    stateMate.AddStateWithEnableList(GameState::Action, inGameObjs);
    stateMate.AddTransition(GameState::Init, GameState::Purchase);
    stateMate.AddTransition(GameState::Purchase, GameState::Init);
    stateMate.AddTransition(GameState::Init, GameState::Action);
    stateMate.AddTransition(GameState::Action, GameState::Fail);
    stateMate.AddTransition(GameState::Fail, GameState::Action);
    stateMate.AddTransition(GameState::Action, GameState::Success);
}

void GameStateManager::Start() {
    stateMate.SetInitialSwitches();
}

}  // namespace KOVA
