#pragma once
// DejaVu Sans baked once into an RGBA atlas (white letters, coverage in alpha) with a white
// patch, the inline coin and the particle spot, so the UI draws from a single texture.
#include <filesystem>
#include <memory>
#include <unordered_map>

#include "engine/graphics/texture.h"
#include "render/glyph_source.h"

namespace render {

class FontAtlas final : public GlyphSource {
  public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr int kAtlasSize = 1024;
    static constexpr int kEmPixels = 48;  // letters are baked at this size
    static constexpr int kArtRows = 64;   // the strip at the bottom for the pictures

    // Null, with the file and the reason logged, when the file is missing or no font.
    static std::unique_ptr<FontAtlas> Load(const std::filesystem::path& file);
    // Only the pictures: with no font the images still draw and texts are left out.
    static std::unique_ptr<FontAtlas> WithoutFont();

    float ascent() const override { return ascent_; }
    float descent() const override { return descent_; }
    float lineHeight() const override { return lineHeight_; }
    const Glyph* Find(char32_t code) const override;
    engine::UiRect whiteUv() const override { return whiteUv_; }
    engine::UiRect inlineSpriteUv() const override { return coinUv_; }
    engine::UiRect spotUv() const override { return spotUv_; }

    const std::shared_ptr<engine::Texture>& texture() const { return texture_; }
    std::size_t glyphCount() const { return glyphs_.size(); }

  private:
    FontAtlas();

    std::shared_ptr<engine::Texture> texture_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    float ascent_ = 0.8f, descent_ = 0.2f, lineHeight_ = 1.15f;
    engine::UiRect whiteUv_, coinUv_, spotUv_;
};

}  // namespace render
