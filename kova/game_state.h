/*
 * Lists the states of the game flow with their display names. A state added without a table entry
 * shows up as its number in EnumText and can't be found by name.
 */
#pragma once
// The states of a game screen flow.
#include <array>

#include "kova/enum_names.h"

namespace KOVA {

enum class GameState { Init = 0, Purchase = 1, Action = 2, Fail = 3, Success = 4 };

constexpr auto EnumNames(GameState) {
    return std::to_array<engine::EnumName<GameState>>({{GameState::Init, "Init"},
                                                       {GameState::Purchase, "Purchase"},
                                                       {GameState::Action, "Action"},
                                                       {GameState::Fail, "Fail"},
                                                       {GameState::Success, "Success"}});
}

}  // namespace KOVA
