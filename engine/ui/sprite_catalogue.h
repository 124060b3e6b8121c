#pragma once
// Every sprite the UI may name, and how the renderer makes it: a rounded shape drawn by
// distance (face, rim, shadow), a pictogram of the icon font, or a picture drawn in code.
// Pictures rendered at run time (item tiles, the shop preview) are named by the picture
// cameras that make them instead.
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/resources/field_table.h"

namespace engine {

enum class SpriteKind { Shape, Icon, Art };
constexpr auto EnumNames(SpriteKind) {
    return std::array{EnumName<SpriteKind>{SpriteKind::Shape, "shape"},
                      EnumName<SpriteKind>{SpriteKind::Icon, "icon"},
                      EnumName<SpriteKind>{SpriteKind::Art, "art"}};
}

struct SpriteEntry {
    std::string name;
    SpriteKind kind = SpriteKind::Shape;
    // Icon: the icon font's code point, in hex ("E04B"). Art: the drawing's name.
    std::string icon;
    std::string art;
    // Shape: palette names (or #RRGGBB) of the face and the rim; the image's colour tints
    // the face. An empty rim draws none.
    std::string fill = "#FFFFFF";
    std::string rim;
    // Shape sizes in the image's own units: corner radius (capped at half the shorter
    // side), rim width, and the soft shadow's spread under the shape (0: none).
    float radius = 24;
    float rimWidth = 0;
    float shadow = 0;
    // Lighter at the top and darker at the bottom by this share.
    float gradient = 0.12f;
    static constexpr auto Fields() {
        return std::tuple{
            Field{"name", &SpriteEntry::name},     Field{"kind", &SpriteEntry::kind},
            Field{"icon", &SpriteEntry::icon},     Field{"art", &SpriteEntry::art},
            Field{"fill", &SpriteEntry::fill},     Field{"rim", &SpriteEntry::rim},
            Field{"radius", &SpriteEntry::radius}, Field{"rimWidth", &SpriteEntry::rimWidth},
            Field{"shadow", &SpriteEntry::shadow}, Field{"gradient", &SpriteEntry::gradient}};
    }
};

struct SpriteCatalogue {
    static constexpr const char* kResourcePath = "UI/Sprites";

    std::vector<SpriteEntry> sprites;
    static constexpr auto Fields() {
        return std::tuple{Field{"sprites", &SpriteCatalogue::sprites}};
    }

    // The catalogue of the content folder.
    static const SpriteCatalogue& Current();
    // Null for a name the catalogue lacks.
    const SpriteEntry* Find(std::string_view name) const;
};

}  // namespace engine
