#pragma once
// The pictures UI images name by sprite: the catalogue's rounded shapes, pictograms of the
// icon font and pictures drawn in code, and the pictures rendered at run time (item tiles,
// the shop preview), registered by name. An unknown name draws the image as a plain
// rectangle in its colour (said once in the log).
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/background_task.h"
#include "engine/graphics/texture.h"
#include "engine/ui/sprite_catalogue.h"
#include "engine/ui/ui_palette.h"
#include "engine/ui/ui_rect.h"

namespace render {

class FontAtlas;

// A rounded rectangle drawn by its distance field: face, rim and soft shadow.
struct ShapeStyle {
    engine::Color fill = engine::Color::white();
    engine::Color rim = engine::Color::clear();
    float radius = 0;
    float rimWidth = 0;
    float shadow = 0;
    float gradient = 0;
};

struct SpriteLook {
    std::shared_ptr<engine::Texture> texture;  // null: the font atlas
    engine::UiRect uv{0, 0, 1, 1};
    // Width over height of the picture; pictograms always keep it.
    float aspect = 1;
    bool keepAspect = false;
    // A round picture is clear beyond this far from its middle (1: the middle of a side),
    // the reach of a bilinear read included; 0 when it is not known.
    float reach = 0;
    std::optional<ShapeStyle> shape;
};

class SpriteLibrary {
  public:
    // Built in: "coin" (the currency coin) and "circle" (a white disc to tint).
    SpriteLibrary();

    // A picture by name; a later one of the same name replaces it.
    void Register(std::string name, std::shared_ptr<engine::Texture> texture);
    void Define(std::string name, SpriteLook look);
    // Every entry of the catalogue, coloured from the palette; pictograms come from the
    // atlas. An entry that cannot be made is logged and left out. Pictures drawn in code
    // are painted in the background; Find waits for the one it is asked for.
    void AddCatalogue(const engine::SpriteCatalogue& catalogue, const engine::UiPalette& palette,
                      FontAtlas& atlas);
    // The icon font's code points the catalogue names (bad ones are logged).
    static std::vector<char32_t> IconCodes(const engine::SpriteCatalogue& catalogue);

    // Null for an empty or unknown name.
    const SpriteLook* Find(std::string_view name);
    bool Has(std::string_view name) const { return sprites_.count(name) > 0; }

  private:
    // A picture drawn in code, whose clear surround is measured once.
    void RegisterArt(std::string name, std::shared_ptr<engine::Texture> texture);

    std::map<std::string, SpriteLook, std::less<>> sprites_;
    std::set<std::string, std::less<>> reported_;
    // The pictures still being painted, by name.
    std::map<std::string, engine::BackgroundTask, std::less<>> painting_;
};

}  // namespace render
