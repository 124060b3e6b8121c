/*
 * Converts slots to and from their names through one table indexed by the slot number.
 */
#include "game/shop/item_type.h"

#include <array>

namespace {
// The order must follow the ItemType values, because a name's position is taken as its slot
// number.
constexpr std::array<std::string_view, kItemTypeCount> kNames{"Tone", "Hair", "Body", "Tutu",
                                                              "Acce"};
}

std::string ItemTypeName(ItemType type) {
    int number = static_cast<int>(type);
    if (number < 0 || number >= kItemTypeCount) return std::to_string(number);
    return std::string(kNames[number]);
}

std::optional<ItemType> ItemTypeFromName(std::string_view name) {
    for (int i = 0; i < kItemTypeCount; ++i)
        if (kNames[i] == name) return static_cast<ItemType>(i);
    return std::nullopt;
}
