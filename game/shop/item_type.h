#pragma once
// The wardrobe slots. Some stored keys write a slot by name (Item_Hair_3), others by number
// (Index_1).
#include <optional>
#include <string>
#include <string_view>

enum class ItemType : int { Tone = 0, Hair = 1, Body = 2, Tutu = 3, Acce = 4 };

inline constexpr int kItemTypeCount = 5;

// "Tone", "Hair", "Body", "Tutu" or "Acce"; the number in decimal for a value outside the
// enumeration, as an enum prints.
std::string ItemTypeName(ItemType type);
// Empty for a name that is not a slot.
std::optional<ItemType> ItemTypeFromName(std::string_view name);
