#pragma once
// The font as text layout sees it: metrics and glyph quads per em, and the atlas places of
// the solid white patch and the inline sprite, so plain quads and text share one texture.
#include <string_view>

#include "engine/ui/ui_rect.h"

namespace render {

struct Glyph {
    float advance = 0;   // em
    engine::UiRect box;  // from the pen on the baseline, y up, em
    engine::UiRect uv;   // in the atlas, v up
};

class GlyphSource {
  public:
    virtual ~GlyphSource() = default;
    // Em units, all positive.
    virtual float ascent() const = 0;
    virtual float descent() const = 0;
    virtual float lineHeight() const = 0;
    // Null for a code point the font does not have.
    virtual const Glyph* Find(char32_t code) const = 0;
    // A patch whose every texel is opaque white.
    virtual engine::UiRect whiteUv() const = 0;
    // The coin drawn for "<sprite=N>".
    virtual engine::UiRect inlineSpriteUv() const = 0;
    // A soft round spot for particles.
    virtual engine::UiRect spotUv() const = 0;
    // The pictogram an inline "<sprite name=...>" names; null draws the coin.
    virtual const Glyph* InlineIcon(std::string_view) const { return nullptr; }
};

}  // namespace render
