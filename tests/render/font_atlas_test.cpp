/*
 * Loads a font atlas and checks that its glyph table, metrics and texture agree: a uv taken from a
 * glyph or patch must lead to inked texels in the same atlas. The fixture loads the default font
 * anew for each of its tests and skips them where that font is not installed. The two load tests
 * at the end stand apart from it, as they cover a failed load and an atlas with no font, and so
 * run on any machine.
 */
#include "render/font_atlas.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "render/text_layout.h"

namespace render::test {
namespace {

// Largest alpha of the texels inside `uv`.
std::uint8_t MaxAlphaOf(const engine::Texture& t, const engine::UiRect& uv) {
    // Uv edges are fractions of the texture, cut down to whole texels with the far edge excluded:
    // 0.25 to 0.5 of a width of 256 reads columns 64 to 127. An area that covers no whole step
    // gives 0.
    int x0 = static_cast<int>(uv.xMin() * t.width()), x1 = static_cast<int>(uv.xMax() * t.width());
    int y0 = static_cast<int>(uv.yMin() * t.height()),
        y1 = static_cast<int>(uv.yMax() * t.height());
    std::uint8_t best = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) best = std::max(best, t.GetPixel(x, y).ToRGBA8()[3]);
    return best;
}

class FontAtlasTest : public ::testing::Test {
  protected:
    // A skip or a failed assertion here also keeps the test body from running, so the tests use
    // atlas without a null check.
    void SetUp() override {
        if (!std::filesystem::exists(FontAtlas::kDefaultFont))
            GTEST_SKIP() << "DejaVu Sans is not installed";
        atlas = FontAtlas::Load(FontAtlas::kDefaultFont);
        ASSERT_NE(atlas, nullptr);
    }

    std::uint8_t MaxAlpha(const engine::UiRect& uv) const {
        return MaxAlphaOf(*atlas->texture(), uv);
    }

    // Declared before the atlas and built before SetUp, so it also captures what loading logs.
    engine::LogCapture log;
    std::unique_ptr<FontAtlas> atlas;
};

TEST_F(FontAtlasTest, HasTheLettersTheGameWrites) {
    for (char32_t code : {U'A', U'z', U'0', U'%', U'\u00E9', U'\u00D7', U'\u20AC'})
        EXPECT_NE(atlas->Find(code), nullptr) << static_cast<int>(code);
    EXPECT_EQ(atlas->Find(U'\u4E2D'), nullptr);  // no CJK in DejaVu Sans
    // Covers the load in SetUp and the failed lookup above: a missing letter gives null without a
    // message.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FontAtlasTest, MetricsAreInEms) {
    EXPECT_GT(atlas->ascent(), 0.6f);
    EXPECT_LT(atlas->ascent(), 1.0f);
    EXPECT_GT(atlas->descent(), 0.1f);
    EXPECT_LT(atlas->descent(), 0.4f);
    // Lines set this far apart do not overlap.
    EXPECT_GE(atlas->lineHeight(), atlas->ascent() + atlas->descent());
    const Glyph* a = atlas->Find('A');
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->advance, 0.4f);
    EXPECT_LT(a->advance, 0.9f);
    // A capital stands on the baseline and reaches most of the ascent.
    EXPECT_NEAR(a->box.yMin(), 0, 0.05f);
    EXPECT_GT(a->box.yMax(), 0.6f);
    EXPECT_EQ(atlas->Find(' ')->box.width, 0);
}

TEST_F(FontAtlasTest, EachLetterIsWhereItsUvSays) {
    for (char32_t code : {U'A', U'g', U'W', U'@'}) {
        const Glyph* glyph = atlas->Find(code);
        ASSERT_NE(glyph, nullptr);
        // The bound is below 255 so that strokes covering their texels only partly still pass.
        EXPECT_GT(MaxAlpha(glyph->uv), 200) << static_cast<char>(code);
        // Letters are kept above the pictures' strip.
        EXPECT_GE(glyph->uv.yMin() * atlas->texture()->height(), FontAtlas::kArtRows);
    }
    // The atlas is only as tall as its letters need, in whole steps of rows.
    EXPECT_LT(atlas->texture()->height(), FontAtlas::kAtlasSize);
    EXPECT_EQ(atlas->texture()->height() % FontAtlas::kRowStep, 0);
}

TEST_F(FontAtlasTest, ThePatchesAreWhereTheirUvsSay) {
    const engine::Texture& t = *atlas->texture();
    engine::UiRect white = atlas->whiteUv();
    // Read at the centre, where rounding cannot slip into a neighbouring texel.
    auto texel = t.GetPixel(static_cast<int>(white.center().x * t.width()),
                            static_cast<int>(white.center().y * t.height()));
    EXPECT_EQ(texel.ToRGBA8(), (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
    EXPECT_EQ(MaxAlpha(atlas->inlineSpriteUv()), 255);
    EXPECT_GT(MaxAlpha(atlas->spotUv()), 200);
}

TEST_F(FontAtlasTest, LaysOutRealText) {
    TextStyle style;
    style.fontSize = 48;
    style.alignment = TextAlignment::FromAnchorIndex(0);
    engine::TextRun run;
    run.text = "Hello";
    run.color = engine::Color::white();
    TextBlock block = LayoutText({run}, *atlas, {0, 0, 1000, 100}, style);
    ASSERT_EQ(block.glyphs.size(), 5u);
    for (std::size_t i = 1; i < block.glyphs.size(); ++i)
        EXPECT_GT(block.glyphs[i].rect.x, block.glyphs[i - 1].rect.x);
    // Five letters between 96 and 192 pixels wide means an average advance of 0.4 to 0.8 em.
    EXPECT_GT(block.lineWidths[0], 48 * 2);
    EXPECT_LT(block.lineWidths[0], 48 * 4);
}

TEST(FontAtlasLoadTest, AMissingOrBrokenFileIsReportedNotFatal) {
    engine::LogCapture log;
    EXPECT_EQ(FontAtlas::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "/nonexistent/font.ttf"));

    // The process id keeps test processes running at once from overwriting or removing each
    // other's file.
    auto broken = std::filesystem::temp_directory_path() /
                  ("render_test_broken_font-" + std::to_string(::getpid()) + ".ttf");
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(broken) << "this is not a font at all";
    EXPECT_EQ(FontAtlas::Load(broken), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not a TrueType font"));
    std::filesystem::remove(broken);
}

TEST(FontAtlasLoadTest, WithoutAFontThePicturesStillDraw) {
    auto atlas = FontAtlas::WithoutFont();
    EXPECT_EQ(atlas->glyphCount(), 0u);
    EXPECT_EQ(atlas->Find('A'), nullptr);
    engine::UiRect white = atlas->whiteUv();
    const engine::Texture& t = *atlas->texture();
    EXPECT_EQ(t.GetPixel(static_cast<int>(white.center().x * t.width()),
                         static_cast<int>(white.center().y * t.height())),
              engine::Color::white());
    EXPECT_GT(MaxAlphaOf(t, atlas->inlineSpriteUv()), 200);
}

}  // namespace
}  // namespace render::test
