#pragma once
// Named physics layers and masks of them. The table is fixed:
//   0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI",
//   8 "Ground", 9 "Ice", 10 "AI", 11 "Player", 12 "Ragdoll".
// Other numbers up to 31 are valid layers without a name.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0;
    }

    // -1 for a name the table does not hold.
    static int NameToLayer(std::string_view name);
    // Empty for a layer without a name or outside 0..31.
    static std::string LayerToName(int layer);
    // Unknown names are logged and left out.
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
