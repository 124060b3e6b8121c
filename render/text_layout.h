#pragma once
// Lays styled runs out in a box: lines broken at newlines and, when wrapping, between
// words; each line aligned in the box; inline sprites drawn as a coin the size of a letter.
#include <vector>

#include "engine/graphics/color.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_rect.h"
#include "render/glyph_source.h"

namespace render {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Upper, Middle, Lower };

struct TextAlignment {
    HorizontalAlign horizontal = HorizontalAlign::Center;
    VerticalAlign vertical = VerticalAlign::Middle;
    // UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, ... LowerRight = 8, as both
    // engine text anchors are ordered; anything else is the middle centre.
    static TextAlignment FromAnchorIndex(int index);
};

struct PlacedGlyph {
    engine::UiRect rect;  // in the box's units, y up
    engine::UiRect uv;
    engine::Color color;
    // Italic: x moves by shear × (y - baseline).
    float shear = 0;
    float baseline = 0;
    bool sprite = false;
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    int lineCount = 0;
    // Widths of the laid-out lines, trailing spaces left out.
    std::vector<float> lineWidths;
};

struct TextStyle {
    float fontSize = 36;
    TextAlignment alignment;
    // Breaks lines between words to fit the box's width; a word wider than the box keeps
    // a line of its own.
    bool wrap = true;
};

// Share of the font size: the inline coin's side, and the x offset of a bold stroke's copy.
inline constexpr float kInlineSpriteSize = 0.9f;
inline constexpr float kBoldOffset = 0.04f;
inline constexpr float kItalicShear = 0.2f;

TextBlock LayoutText(const std::vector<engine::TextRun>& runs, const GlyphSource& font,
                     const engine::UiRect& box, const TextStyle& style);

}  // namespace render
