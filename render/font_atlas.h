#pragma once
// The UI's letters baked once into an RGBA atlas (white letters, coverage in alpha) with a
// white patch, the inline coin, the particle spot and the icon font's pictograms, so the UI
// draws from a single texture. Letters come from the first face that has them: the rounded
// title face, then DejaVu Sans for what it lacks.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/graphics/texture.h"
#include "render/glyph_source.h"

namespace render {

class FontAtlas final : public GlyphSource {
  public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kTitleFont =
        "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
    static constexpr const char* kIconFont =
        "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
    // The atlas's width, and the most rows its letters may fill: the texture is only as
    // tall as the letters baked need (in steps of kRowStep) above the pictures' strip.
    static constexpr int kAtlasSize = 1024;
    static constexpr int kRowStep = 64;
    static constexpr int kEmPixels = 48;    // letters are baked at this size
    static constexpr int kIconPixels = 96;  // pictograms are drawn larger than letters
    static constexpr int kArtRows = 64;     // the strip at the bottom for the pictures

    struct Faces {
        // Letter faces, first choice first.
        std::vector<std::filesystem::path> text;
        // The icon font and the code points of it to bake; none without a file.
        std::filesystem::path icons;
        std::vector<char32_t> iconCodes;
    };
    // The game's faces: the title face, then DejaVu Sans, and the icon font.
    static Faces GameFaces(std::vector<char32_t> iconCodes);

    // Null, with the file and the reason logged, when the file is missing or no font.
    static std::unique_ptr<FontAtlas> Load(const std::filesystem::path& file);
    // Null when no letter face can be read; a face or icon font that is missing is logged
    // and left out while the others are used.
    static std::unique_ptr<FontAtlas> Load(const Faces& faces);
    // Only the pictures: with no font the images still draw and texts are left out.
    static std::unique_ptr<FontAtlas> WithoutFont();

    float ascent() const override { return ascent_; }
    float descent() const override { return descent_; }
    float lineHeight() const override { return lineHeight_; }
    const Glyph* Find(char32_t code) const override;
    // A pictogram of the icon font, in ems of kIconPixels; null when it was not baked.
    const Glyph* FindIcon(char32_t code) const;
    // Inline sprites of texts that name a pictogram.
    void NameInlineIcon(std::string name, char32_t code) { inlineIcons_[std::move(name)] = code; }
    const Glyph* InlineIcon(std::string_view name) const override;
    engine::UiRect whiteUv() const override { return whiteUv_; }
    engine::UiRect inlineSpriteUv() const override { return coinUv_; }
    engine::UiRect spotUv() const override { return spotUv_; }

    const std::shared_ptr<engine::Texture>& texture() const { return texture_; }
    std::size_t glyphCount() const { return glyphs_.size(); }

  private:
    explicit FontAtlas(int height);

    std::shared_ptr<engine::Texture> texture_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<char32_t, Glyph> icons_;
    std::map<std::string, char32_t, std::less<>> inlineIcons_;
    float ascent_ = 0.8f, descent_ = 0.2f, lineHeight_ = 1.15f;
    engine::UiRect whiteUv_, coinUv_, spotUv_;
};

}  // namespace render
