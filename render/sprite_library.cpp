/*
 * Keeps a map from sprite name to look, filled with shapes, icons and pictures, and answers
 * lookups from it. Each new look goes through Define, which also ends a painting still under way
 * for that name. Pictures from the catalogue are registered blank and painted by a background
 * task; the first Find of such a name waits for the task and then measures the picture. Until that
 * join the task may still be writing the pixels, so nothing else should read them.
 */
#include "render/sprite_library.h"

#include <charconv>

#include "engine/core/log.h"
#include "render/font_atlas.h"
#include "render/sprite_art.h"

namespace render {
namespace {

constexpr int kBuiltInSize = 128;

std::shared_ptr<engine::Texture> Blank(const char* name, int side) {
    auto texture = std::make_shared<engine::Texture>(side, side, engine::Color::clear());
    texture->name = name;
    texture->releaseAfterUpload = true;
    return texture;
}

std::shared_ptr<engine::Texture> Picture(const char* name, int side,
                                         void (*draw)(engine::Texture&, int, int, int)) {
    auto texture = Blank(name, side);
    draw(*texture, 0, 0, side);
    return texture;
}

// The pictures drawn in code that the catalogue may name.
struct ArtPiece {
    const char* name;
    int side;
    void (*draw)(engine::Texture&, int, int, int);
};
// The background tasks keep a pointer to an entry of this table, so it has to outlive them; a
// local table would not.
constexpr ArtPiece kArt[] = {
    {"coin", kBuiltInSize, DrawCoin},
    {"circle", kBuiltInSize, DrawDisc},
    {"gift_box_closed", 256, DrawGiftBoxClosed},
    {"gift_box_opened", 256, DrawGiftBoxOpened},
    {"rays", 256, DrawRays},
};

// The whole text must be hexadecimal digits: "1f" gives 31, while "0x1f" is refused because
// parsing stops at the x. Empty text and numbers too large for unsigned give nullopt as well.
std::optional<char32_t> IconCode(const engine::SpriteEntry& entry) {
    unsigned code = 0;
    const std::string& text = entry.icon;
    auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), code, 16);
    if (text.empty() || problem != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return static_cast<char32_t>(code);
}

void ReportEntry(const engine::SpriteEntry& entry, const std::string& why) {
    engine::Log::Error(std::string("sprite catalogue \"") + engine::SpriteCatalogue::kResourcePath +
                       "\": sprite \"" + entry.name + "\" " + why + "; it is left out");
}

}  // namespace

// These two are painted at once rather than in the background, so they are ready without a wait. A
// catalogue entry of the same name replaces them.
SpriteLibrary::SpriteLibrary() {
    RegisterArt("coin", Picture("coin", kBuiltInSize, DrawCoin));
    RegisterArt("circle", Picture("circle", kBuiltInSize, DrawDisc));
}

void SpriteLibrary::RegisterArt(std::string name, std::shared_ptr<engine::Texture> texture) {
    // Measured before the texture is moved away, and stored only after Register, which replaces
    // the whole look and would reset the reach to 0.
    float reach = RoundReach(*texture);
    Register(name, std::move(texture));
    sprites_[name].reach = reach;
}

void SpriteLibrary::Register(std::string name, std::shared_ptr<engine::Texture> texture) {
    SpriteLook look;
    if (texture && texture->height() > 0)
        look.aspect = static_cast<float>(texture->width()) / static_cast<float>(texture->height());
    look.texture = std::move(texture);
    Define(std::move(name), std::move(look));
}

// The last definition wins. The look is assigned in place, so a pointer that Find gave out earlier
// for this name then shows the new look.
void SpriteLibrary::Define(std::string name, SpriteLook look) {
    if (auto painting = painting_.find(name); painting != painting_.end())
        painting_.erase(painting);  // joins: the replaced picture is nobody's
    reported_.erase(name);
    sprites_[std::move(name)] = std::move(look);
}

std::vector<char32_t> SpriteLibrary::IconCodes(const engine::SpriteCatalogue& catalogue) {
    std::vector<char32_t> codes;
    for (const engine::SpriteEntry& entry : catalogue.sprites)
        if (entry.kind == engine::SpriteKind::Icon)
            if (auto code = IconCode(entry)) codes.push_back(*code);
    return codes;
}

void SpriteLibrary::AddCatalogue(const engine::SpriteCatalogue& catalogue,
                                 const engine::UiPalette& palette, FontAtlas& atlas) {
    for (const engine::SpriteEntry& entry : catalogue.sprites) {
        switch (entry.kind) {
            case engine::SpriteKind::Shape: {
                SpriteLook look;
                ShapeStyle shape;
                shape.fill = palette.Get(entry.fill);
                if (!entry.rim.empty()) shape.rim = palette.Get(entry.rim);
                shape.radius = entry.radius;
                // An entry that names no rim colour gets width 0 whatever its rimWidth says, and
                // its rim stays clear.
                shape.rimWidth = entry.rim.empty() ? 0 : entry.rimWidth;
                shape.shadow = entry.shadow;
                shape.gradient = entry.gradient;
                look.shape = shape;
                Define(entry.name, look);
                break;
            }
            case engine::SpriteKind::Icon: {
                auto code = IconCode(entry);
                if (!code) {
                    ReportEntry(entry, "has no hex code point \"" + entry.icon + "\"");
                    break;
                }
                const Glyph* glyph = atlas.FindIcon(*code);
                if (!glyph) break;  // the atlas said why
                SpriteLook look;
                // The texture stays null, which marks the uv as a place in the font atlas.
                look.uv = glyph->uv;
                // A glyph box without height would divide by zero, so it counts as square.
                look.aspect = glyph->box.height > 0 ? glyph->box.width / glyph->box.height : 1;
                look.keepAspect = true;
                Define(entry.name, look);
                atlas.NameInlineIcon(entry.name, *code);
                break;
            }
            case engine::SpriteKind::Art: {
                const ArtPiece* piece = nullptr;
                for (const ArtPiece& art : kArt)
                    if (entry.art == art.name) piece = &art;
                if (!piece) {
                    ReportEntry(entry, "names no drawing \"" + entry.art + "\"");
                    break;
                }
                // The start-up does not wait for pictures the first screens may not show.
                auto texture = Blank(piece->name, piece->side);
                // Register has to come before the task is stored: Define drops the painting listed
                // under this name, which would otherwise be the new one. That also clears an older
                // painting of the same name, which emplace would not overwrite. The reach stays 0,
                // meaning unknown, until Find measures it.
                Register(entry.name, texture);
                // The task holds its own share of the texture, so the pixels outlive a change to
                // the map while it paints.
                painting_.emplace(entry.name, engine::BackgroundTask([texture, piece] {
                                      piece->draw(*texture, 0, 0, piece->side);
                                  }));
                break;
            }
        }
    }
}

// Can block the caller while a picture is finished, but just once a picture, as its painting is
// then forgotten. The pointer stays valid when other names are added, since map nodes do not move.
const SpriteLook* SpriteLibrary::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    auto it = sprites_.find(name);
    if (it != sprites_.end()) {
        if (auto painting = painting_.find(name); painting != painting_.end()) {
            painting_.erase(painting);  // joins
            // Has to follow the join, or the reach would be measured on a half-painted picture.
            it->second.reach = RoundReach(*it->second.texture);
        }
        return &it->second;
    }
    // The insert succeeds just the first time, so an image drawn every frame with an unknown name
    // logs one warning.
    if (reported_.insert(std::string(name)).second)
        engine::Log::Warning("sprite \"" + std::string(name) +
                             "\" is not known to the renderer; drawn as a plain rectangle");
    return nullptr;
}

}  // namespace render
