/*
 * Folds a slot value into 0 to 4 before it serves as a number or array index, so 7 gives 0 and
 * "tone".
 */
#include "kova/converter.h"

#include <array>

namespace KOVA {
namespace {

int Slot(ItemType type) {
    int value = static_cast<int>(type);
    return value >= 0 && value <= 4 ? value : 0;
}

}  // namespace

int Converter::TypeToInt(ItemType type) {
    return Slot(type);
}

std::string Converter::TypeToString(ItemType type) {
    static constexpr std::array<const char*, 5> names{"tone", "hair", "body", "tutu", "acce"};
    return names[Slot(type)];
}

}  // namespace KOVA
