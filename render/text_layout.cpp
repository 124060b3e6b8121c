/*
 * Turns styled text runs into positioned glyph rectangles inside a box, with y pointing up.
 * Flatten makes one item per character or inline sprite and fixes its advance, BreakLines groups
 * the items into lines, and LayoutText walks the lines to place them. Measuring and placing use
 * the same advances, so a change to an item's spacing belongs in Flatten. Lines hold indices into
 * the item list, and items point to glyphs owned by the font, so both must stay put during the
 * layout.
 */
#include "render/text_layout.h"

#include <algorithm>

#include "render/utf8.h"

namespace render {
namespace {

// One letter, space, line break or inline sprite with its style.
struct Item {
    char32_t code = 0;
    bool sprite = false;
    engine::Color color;
    bool bold = false;
    bool italic = false;
    float advance = 0;  // in box units
    // Null for sprites and breaks, and when the font has no fallback either; such a letter takes
    // up room but draws nothing.
    const Glyph* glyph = nullptr;
    // An inline sprite drawn as a pictogram instead of the coin.
    const Glyph* icon = nullptr;
};

bool IsSpace(const Item& item) {
    return !item.sprite && (item.code == ' ' || item.code == '\t');
}
bool IsBreak(const Item& item) {
    return !item.sprite && item.code == '\n';
}

// Tries the letter, then the replacement character, then a question mark; the result is null if
// the font has none of them.
const Glyph* FindGlyph(const GlyphSource& font, char32_t code) {
    if (const Glyph* glyph = font.Find(code)) return glyph;
    if (const Glyph* glyph = font.Find(kReplacementCharacter)) return glyph;
    return font.Find('?');
}

std::vector<Item> Flatten(const std::vector<engine::TextRun>& runs, const GlyphSource& font,
                          float size) {
    std::vector<Item> items;
    for (const engine::TextRun& run : runs) {
        Item base;
        base.color = run.color;
        base.bold = run.bold;
        base.italic = run.italic;
        if (run.isSprite()) {
            Item sprite = base;
            sprite.sprite = true;
            if (!run.spriteName.empty()) sprite.icon = font.InlineIcon(run.spriteName);
            // The extra 0.1 is the margin around the sprite; LayoutText puts half of it on the
            // left.
            sprite.advance = size * (kInlineSpriteSize + 0.1f);
            items.push_back(sprite);
            continue;
        }
        for (char32_t code : DecodeUtf8(run.text)) {
            // Dropped so that a "\r\n" pair makes one line break, not two.
            if (code == '\r') continue;
            Item item = base;
            item.code = code == '\t' ? U' ' : code;
            if (item.code != '\n') {
                item.glyph = FindGlyph(font, item.code);
                item.advance = item.glyph ? item.glyph->advance * size : size * 0.5f;
                // Makes room for the second, shifted copy that LayoutText draws for bold letters.
                if (item.bold) item.advance += size * kBoldOffset;
            }
            items.push_back(item);
        }
    }
    return items;
}

struct Line {
    std::size_t begin = 0, end = 0;  // items [begin, end)
    float width = 0;                 // without trailing spaces
};

// Fills lines greedily, word by word. With maxWidth 10, words of 6 and 4 and a space of 1 need 11,
// so the second word starts a new line. Without `wrap` only line breaks end a line.
std::vector<Line> BreakLines(const std::vector<Item>& items, float maxWidth, bool wrap) {
    std::vector<Line> lines;
    Line line;
    float pen = 0;  // width of the line so far, trailing spaces included
    std::size_t i = 0;
    // Closes the line before item `end` and resets the state; the caller must set the next line's
    // `begin` afterwards.
    auto finish = [&](std::size_t end) {
        line.end = end;
        lines.push_back(line);
        line = Line{};
        pen = 0;
    };
    line.begin = 0;
    while (i < items.size()) {
        if (IsBreak(items[i])) {
            finish(i);
            // Steps over the break, which belongs to neither line. Two breaks in a row thus give
            // an empty line.
            line.begin = ++i;
            continue;
        }
        if (IsSpace(items[i])) {
            // Spaces move the pen but not the line's width. They count once a word follows, and at
            // a wrap they stay uncounted at the end of the old line.
            pen += items[i].advance;
            ++i;
            continue;
        }
        // A word: letters and sprites up to the next space or break.
        std::size_t wordEnd = i;
        float wordWidth = 0;
        while (wordEnd < items.size() && !IsSpace(items[wordEnd]) && !IsBreak(items[wordEnd]))
            wordWidth += items[wordEnd++].advance;
        // A word too wide for the box stays on its line if no word stands before it, as wrapping
        // would only leave an empty line behind. The small tolerance keeps rounding from wrapping
        // text that just fits.
        if (wrap && line.width > 0 && pen + wordWidth > maxWidth + 1e-3f) {
            finish(i);
            line.begin = i;
        }
        pen += wordWidth;
        line.width = pen;
        i = wordEnd;
    }
    // Runs even for empty input, so there is at least one line and LayoutText can take size() - 1
    // without wrapping round.
    finish(items.size());
    return lines;
}

}  // namespace

TextAlignment TextAlignment::FromAnchorIndex(int index) {
    // The index counts along rows of three: 5 gives column 2 and row 1. An index out of range
    // becomes 4, the middle of both, so the casts below get values from 0 to 2.
    if (index < 0 || index > 8) index = 4;
    return {static_cast<HorizontalAlign>(index % 3), static_cast<VerticalAlign>(index / 3)};
}

TextBlock LayoutText(const std::vector<engine::TextRun>& runs, const GlyphSource& font,
                     const engine::UiRect& box, const TextStyle& style) {
    TextBlock block;
    float size = style.fontSize;
    // Written as a negation so that NaN is turned away along with zero and negative sizes.
    if (!(size > 0)) return block;
    std::vector<Item> items = Flatten(runs, font, size);
    std::vector<Line> lines = BreakLines(items, box.width, style.wrap);
    block.lineCount = static_cast<int>(lines.size());

    float lineStep = font.lineHeight() * size;
    float ascent = font.ascent() * size;
    // Steps lie between baselines, so three lines take two steps plus one ascent and descent.
    float blockHeight =
        static_cast<float>(lines.size() - 1) * lineStep + (font.ascent() + font.descent()) * size;
    // `top` is the upper edge of the text block. Nothing is clipped or shrunk: a block taller than
    // the box runs over its edge.
    float top = style.alignment.vertical == VerticalAlign::Upper ? box.yMax()
                : style.alignment.vertical == VerticalAlign::Lower
                    ? box.yMin() + blockHeight
                    : box.center().y + blockHeight * 0.5f;
    float baseline = top - ascent;
    for (const Line& line : lines) {
        block.lineWidths.push_back(line.width);
        float x = style.alignment.horizontal == HorizontalAlign::Left ? box.xMin()
                  : style.alignment.horizontal == HorizontalAlign::Right
                      ? box.xMax() - line.width
                      : box.center().x - line.width * 0.5f;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Item& item = items[i];
            float shear = item.italic ? kItalicShear : 0;
            if (item.sprite) {
                float side = size * kInlineSpriteSize;
                // The square sits a tenth of the font size below the baseline.
                engine::UiRect rect{x + size * 0.05f, baseline - size * 0.1f, side, side};
                if (item.icon) {
                    // Pictograms take the text's colour and keep their own shape.
                    const Glyph& g = *item.icon;
                    float across = std::max(g.box.width, g.box.height);
                    // Fits the longer side to the square and centres the other: a box twice as
                    // wide as high fills the width and leaves a quarter of the side free above and
                    // below.
                    float scale = across > 0 ? side / across : 0;
                    engine::UiRect shape{rect.x + (side - g.box.width * scale) * 0.5f,
                                         rect.y + (side - g.box.height * scale) * 0.5f,
                                         g.box.width * scale, g.box.height * scale};
                    block.glyphs.push_back({shape, g.uv, item.color, shear, baseline, true});
                } else {
                    // White leaves the picture's own colours unchanged, while the text's alpha
                    // still fades it.
                    engine::Color white{1, 1, 1, item.color.a};
                    block.glyphs.push_back(
                        {rect, font.inlineSpriteUv(), white, shear, baseline, true});
                }
            } else if (item.glyph && !IsSpace(item) && item.glyph->box.width > 0) {
                const Glyph& g = *item.glyph;
                engine::UiRect rect{x + g.box.x * size, baseline + g.box.y * size,
                                    g.box.width * size, g.box.height * size};
                block.glyphs.push_back({rect, g.uv, item.color, shear, baseline, false});
                // Bold is the same glyph drawn again a little to the right; no separate font is
                // needed.
                if (item.bold) {
                    rect.x += size * kBoldOffset;
                    block.glyphs.push_back({rect, g.uv, item.color, shear, baseline, false});
                }
            }
            // Outside the branches, because spaces and letters without a picture must move the pen
            // too.
            x += item.advance;
        }
        baseline -= lineStep;
    }
    return block;
}

}  // namespace render
