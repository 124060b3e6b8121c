/*
 * Bakes the font atlas in a background task that writes atlas_, which may be read only after Take
 * has joined that task.
 */
#include "render/game_font_bake.h"

#include <utility>
#include <vector>

#include "engine/core/misuse.h"
#include "engine/ui/sprite_catalogue.h"
#include "render/sprite_library.h"

namespace render {
namespace {

std::vector<char32_t> CatalogueIcons() {
    return SpriteLibrary::IconCodes(engine::SpriteCatalogue::Current());
}

std::unique_ptr<FontAtlas> Bake(std::vector<char32_t> icons) {
    auto atlas = FontAtlas::Load(FontAtlas::GameFaces(std::move(icons)));
    return atlas ? std::move(atlas) : FontAtlas::WithoutFont();
}

}  // namespace

// The lambda is mutable so that its own icon list can be moved into Bake.
GameFontBake::GameFontBake()
    : task_([this, icons = CatalogueIcons()]() mutable { atlas_ = Bake(std::move(icons)); }) {}

std::unique_ptr<FontAtlas> GameFontBake::Take() {
    task_.Join();
    // The first Take moves the atlas out and leaves null, which is how a second one is recognised.
    if (!atlas_) {
        engine::ReportMisuse("the baked font atlas was taken twice");
        return FontAtlas::WithoutFont();
    }
    return std::move(atlas_);
}

std::unique_ptr<FontAtlas> GameFontBake::BakeNow() {
    return Bake(CatalogueIcons());
}

}  // namespace render
