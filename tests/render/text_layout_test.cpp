/*
 * Checks LayoutText against a fake font with round measurements, so that glyph positions can be
 * worked out by hand, and DecodeUtf8 against good and broken byte sequences. Markup goes through
 * RichText::Parse to become runs, and LayoutText places these in a box as glyphs, with a width for
 * each line. The y axis points up, so the first line has the highest baseline. Anchoring, wrapping
 * and decoding are tables of cases; the other tests cover one styling rule each.
 */
#include "render/text_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "render/utf8.h"
#include "tests/render/fake_font.h"

namespace render::test {
namespace {

// At size 10 a letter is 5 wide and 7 tall, the ascent is 8 and lines are 12 apart.
constexpr float kSize = 10;
const engine::UiRect kBox{0, 0, 100, 50};

std::vector<engine::TextRun> Plain(const std::string& text) {
    return engine::RichText::Parse(text, engine::Color::white());
}

// Parses the markup and lays it out at size 10. Anchors count row by row from the upper left, so
// the default 0 puts the first letter at the box's left edge and the first baseline at 50 - 8 =
// 42.
TextBlock Lay(const std::string& markup, int anchor = 0, engine::UiRect box = kBox,
              bool wrap = true) {
    TextStyle style;
    style.fontSize = kSize;
    style.alignment = TextAlignment::FromAnchorIndex(anchor);
    style.wrap = wrap;
    static FakeFont font;
    return LayoutText(Plain(markup), font, box, style);
}

struct AnchorCase {
    int anchor;
    float left;      // x of the first letter
    float baseline;  // of the first line
};

// Covers the nine anchors and also 42, which is out of range and must land where 4 does, in the
// centre.
class TextAnchorTest : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(TextAnchorTest, PlacesTheBlockInTheBox) {
    const AnchorCase& c = GetParam();
    TextBlock block = Lay("ab", c.anchor);
    ASSERT_EQ(block.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(block.glyphs[0].rect.x, c.left);
    // These letters have no descender, so the bottom of the glyph's rectangle is the baseline
    // itself.
    EXPECT_FLOAT_EQ(block.glyphs[0].rect.y, c.baseline);
    EXPECT_FLOAT_EQ(block.glyphs[1].rect.x, c.left + 5);
}

// Left, centre, right: 0, 50 - 5, 100 - 10. Upper, middle, lower baselines: 50 - 8;
// 25 + 5 (half the 10-high block) - 8; 0 + 10 - 8.
INSTANTIATE_TEST_SUITE_P(AllNine, TextAnchorTest,
                         ::testing::Values(AnchorCase{0, 0, 42}, AnchorCase{1, 45, 42},
                                           AnchorCase{2, 90, 42}, AnchorCase{3, 0, 22},
                                           AnchorCase{4, 45, 22}, AnchorCase{5, 90, 22},
                                           AnchorCase{6, 0, 2}, AnchorCase{7, 45, 2},
                                           AnchorCase{8, 90, 2}, AnchorCase{42, 45, 22}));

// The expected widths also give the expected number of lines. An empty text still has one line, of
// width 0.
struct WrapCase {
    const char* text;
    float width;
    bool wrap;
    std::vector<float> lineWidths;
};

class TextWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrapTest, BreaksLines) {
    const WrapCase& c = GetParam();
    // A space is 5 wide like a letter, so "aa bb" takes 25. The space at a break belongs to
    // neither line, which leaves "cc" at 10. With wrapping off, all eight characters give 40
    // whatever the box width.
    TextBlock block = Lay(c.text, 0, {0, 0, c.width, 50}, c.wrap);
    EXPECT_EQ(block.lineWidths, c.lineWidths);
    EXPECT_EQ(block.lineCount, static_cast<int>(c.lineWidths.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrapTest,
    ::testing::Values(WrapCase{"aa bb cc", 25, true, {25, 10}},      // "aa bb" just fits
                      WrapCase{"aa bb cc", 24, true, {10, 10, 10}},  // one short
                      WrapCase{"aaaaaaa b", 25, true, {35, 5}},      // a long word keeps its line
                      WrapCase{"aa bb cc", 25, false, {40}}, WrapCase{"a\nbb", 100, false, {5, 10}},
                      WrapCase{"ab  ", 100, true, {10}},  // trailing spaces do not count
                      WrapCase{"", 100, true, {0}}));

TEST(TextLayoutTest, LinesStepDownByTheLineHeight) {
    TextBlock block = Lay("a\nb", 0);
    ASSERT_EQ(block.glyphs.size(), 2u);
    // The first line is the higher one, so the difference is positive: 42 - 30 = 12.
    EXPECT_FLOAT_EQ(block.glyphs[0].rect.y - block.glyphs[1].rect.y, 12);
    EXPECT_FLOAT_EQ(block.glyphs[1].rect.x, 0);
}

TEST(TextLayoutTest, CentresEachLineOnItsOwnWidth) {
    TextBlock block = Lay("aaaa\nb", 4);
    ASSERT_EQ(block.glyphs.size(), 5u);
    // Four letters are 20 wide, so they start at 50 - 10 = 40, and the lone one starts at 50 - 2.5
    // = 47.5. The newline places no glyph, which makes "b" number 4.
    EXPECT_FLOAT_EQ(block.glyphs[0].rect.x, 40);
    EXPECT_FLOAT_EQ(block.glyphs[4].rect.x, 47.5f);
}

TEST(TextLayoutTest, TagsAreNotDrawnAndColourTheirLetters) {
    TextBlock block = Lay("<color=#FF0000>5</color> x<sprite=0>");
    // The three are "5", "x" and the sprite. The space only moves the pen on and places nothing.
    ASSERT_EQ(block.glyphs.size(), 3u);
    EXPECT_EQ(block.glyphs[0].color, engine::Color::red());
    EXPECT_EQ(block.glyphs[0].uv, FakeFont::UvOf('5'));
    EXPECT_EQ(block.glyphs[1].color, engine::Color::white());
    EXPECT_EQ(block.glyphs[1].uv, FakeFont::UvOf('x'));
    const PlacedGlyph& coin = block.glyphs[2];
    EXPECT_TRUE(coin.sprite);
    EXPECT_EQ(coin.uv, FakeFont{}.inlineSpriteUv());
    EXPECT_FLOAT_EQ(coin.rect.width, kSize * kInlineSpriteSize);
    EXPECT_FLOAT_EQ(coin.rect.width, coin.rect.height);
    // The small tolerance lets the sprite start right at the letter's edge despite rounding.
    EXPECT_GT(coin.rect.x, block.glyphs[1].rect.xMax() - 1e-3f);
}

TEST(TextLayoutTest, TheCoinKeepsItsColoursButTakesTheTextsAlpha) {
    // The colour is pure green at alpha 0x80. Red and blue still come out as 1, so the sprite is
    // not tinted, while its alpha is 128 / 255.
    TextBlock block = Lay("<color=#00FF0080><sprite=1></color>");
    ASSERT_EQ(block.glyphs.size(), 1u);
    EXPECT_FLOAT_EQ(block.glyphs[0].color.r, 1);
    EXPECT_FLOAT_EQ(block.glyphs[0].color.b, 1);
    EXPECT_NEAR(block.glyphs[0].color.a, 128 / 255.0f, 1e-3f);
}

TEST(TextLayoutTest, RichTextOffShowsTheTags) {
    engine::TextRun run;
    // This run is made by hand and skips the parser, so the tag is just three letters to lay out.
    run.text = "<b>";
    run.color = engine::Color::white();
    TextStyle style;
    style.fontSize = kSize;
    FakeFont font;
    EXPECT_EQ(LayoutText({run}, font, kBox, style).glyphs.size(), 3u);
}

TEST(TextLayoutTest, BoldDoublesTheStrokeAndWidensTheLetter) {
    TextBlock block = Lay("<b>a</b>b");
    // A bold letter is placed twice, the second copy a little to the right, so "a" gives two
    // glyphs and "b" is the third. The advance grows by the same offset, or "b" would touch the
    // thickened stroke.
    ASSERT_EQ(block.glyphs.size(), 3u);
    EXPECT_FLOAT_EQ(block.glyphs[1].rect.x - block.glyphs[0].rect.x, kSize * kBoldOffset);
    EXPECT_FLOAT_EQ(block.glyphs[2].rect.x, 5 + kSize * kBoldOffset);
}

TEST(TextLayoutTest, ItalicLettersLeanAboutTheBaseline) {
    TextBlock block = Lay("<i>a</i>b");
    ASSERT_EQ(block.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(block.glyphs[0].shear, kItalicShear);
    // The glyph carries its baseline, 50 - 8 = 42, because the lean is measured from there and not
    // from the glyph's own rectangle.
    EXPECT_FLOAT_EQ(block.glyphs[0].baseline, 42);
    EXPECT_FLOAT_EQ(block.glyphs[1].shear, 0);
}

TEST(TextLayoutTest, LettersTheFontLacksShowAsAQuestionMark) {
    // The first two bytes are one character, so there are two glyphs and not three. 0xFF cannot
    // occur in UTF-8 and decodes to the replacement character, which this font lacks too.
    TextBlock block = Lay("\xC3\xA9\xFF");  // é, then a stray byte
    ASSERT_EQ(block.glyphs.size(), 2u);
    EXPECT_EQ(block.glyphs[0].uv, FakeFont::UvOf('?'));
    EXPECT_EQ(block.glyphs[1].uv, FakeFont::UvOf('?'));
}

TEST(TextLayoutTest, NoSizeNoLetters) {
    TextStyle style;
    style.fontSize = 0;
    FakeFont font;
    EXPECT_TRUE(LayoutText(Plain("abc"), font, kBox, style).glyphs.empty());
}

struct Utf8Case {
    const char* bytes;
    std::u32string codes;
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

// Broken input never stops the decoding: a rejected byte becomes one replacement character and
// reading goes on at the next byte. So the three bytes of a surrogate give three replacements, and
// the "(" after a cut-off lead byte survives.
TEST_P(Utf8Test, Decodes) {
    EXPECT_EQ(DecodeUtf8(GetParam().bytes), GetParam().codes);
}

constexpr char32_t R = kReplacementCharacter;
INSTANTIATE_TEST_SUITE_P(Cases, Utf8Test,
                         ::testing::Values(Utf8Case{"ab", U"ab"}, Utf8Case{"\xC3\xA9", U"\u00E9"},
                                           Utf8Case{"\xE2\x82\xAC", U"\u20AC"},
                                           Utf8Case{"\xF0\x9F\x98\x80", U"\U0001F600"},
                                           Utf8Case{"\xC3", {R}},                // cut short
                                           Utf8Case{"\xC3(", {R, '('}},          // bad continuation
                                           Utf8Case{"\xC0\xAF", {R, R}},         // overlong '/'
                                           Utf8Case{"\xED\xA0\x80", {R, R, R}},  // a surrogate
                                           Utf8Case{"\x80z", {R, 'z'}}));

}  // namespace
}  // namespace render::test
