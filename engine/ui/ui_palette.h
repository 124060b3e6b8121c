#pragma once
// The UI's colours by name, read from one content file so the whole look changes in one
// place. Colours are written "#RRGGBB" or "#RRGGBBAA".
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/graphics/color.h"
#include "engine/resources/field_table.h"

namespace engine {

struct PaletteColor {
    std::string name;
    std::string hex;
    static constexpr auto Fields() {
        return std::tuple{Field{"name", &PaletteColor::name}, Field{"hex", &PaletteColor::hex}};
    }
};

struct UiPalette {
    static constexpr const char* kResourcePath = "UI/Palette";
    // Drawn for a name the palette lacks, so the gap shows.
    static constexpr Color kMissing{1, 0, 1, 1};

    std::vector<PaletteColor> colors;
    static constexpr auto Fields() { return std::tuple{Field{"colors", &UiPalette::colors}}; }

    // The palette of the content folder.
    static const UiPalette& Current();
    // A palette name, or a colour written out; an unknown name or bad colour is logged
    // (once each) and reads as kMissing.
    Color Get(std::string_view nameOrHex) const;
    bool Has(std::string_view name) const;
};

}  // namespace engine
