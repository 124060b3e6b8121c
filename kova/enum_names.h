#pragma once
// Enumeration values as text, for messages and stored records. Names come from the engine's
// table convention: a free function `EnumNames(E)` returning std::array<engine::EnumName<E>, N>
// (engine/resources/field_table.h), listing the values in ascending order.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/resources/field_table.h"

namespace KOVA {

// The value's name, or its number for a value (or an enumeration) without one.
template <class E>
requires std::is_enum_v<E> std::string EnumText(E value) {
    if constexpr (engine::NamedEnum<E>) {
        std::string_view name = engine::NameOf(value);
        if (!name.empty()) return std::string(name);
    }
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

template <engine::NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : engine::NamesOf<E>())
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

}  // namespace KOVA
