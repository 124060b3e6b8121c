#pragma once
// The framework's stock currencies. Global, like the game's own enumerations: its name
// is part of the stored balance keys ("BALANCE_CurrencyType_CASH").
#include <array>

#include "engine/resources/field_table.h"

enum class CurrencyType { CASH = 0, XP = 1, LVL = 2 };

constexpr std::array<engine::EnumName<CurrencyType>, 3> EnumNames(CurrencyType) {
    return {{{CurrencyType::CASH, "CASH"}, {CurrencyType::XP, "XP"}, {CurrencyType::LVL, "LVL"}}};
}
