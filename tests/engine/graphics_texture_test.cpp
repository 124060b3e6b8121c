/*
 * Checks texture and colour values pixel by pixel against results worked out by hand. Patterns are
 * built by factory calls and read back through GetPixel, while the texture tests write pixels and
 * then look at the raw bytes and the version number. That version is what tells whether the pixel
 * data changed, so several checks compare it before and after a call. The colour tests need no
 * texture and cover hex parsing, blending and contrast.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/graphics/procedural_texture.h"

namespace engine {
namespace {

const Color kA = Color::red(), kB = Color::blue();

TEST(ProceduralTextures, PatternsPutTheirColoursWhereTheyBelong) {
    // One pixel to read and the colour it must hold; y counts rows from the bottom.
    struct Probe {
        int x, y;
        Color expected;
    };
    struct Case {
        const char* name;
        std::shared_ptr<Texture> texture;
        std::vector<Probe> probes;
    };
    // Probes sit on both sides of an edge. Diagonal stripes of width 2 follow x + y: (1,1) gives 2
    // / 2 = 1, an odd band and so kB, while (3,1) gives 4 / 2 = 2, an even band and so kA.
    std::vector<Case> cases = {
        {"solid", ProceduralTexture::Solid(3, 2, kA), {{0, 0, kA}, {2, 1, kA}}},
        {"vertical stripes",
         ProceduralTexture::Stripes(8, 8, kA, kB, 2),
         {{0, 5, kA}, {1, 0, kA}, {2, 0, kB}, {3, 7, kB}, {4, 0, kA}}},
        {"horizontal stripes",
         ProceduralTexture::Stripes(8, 8, kA, kB, 3, PatternDirection::Horizontal),
         {{7, 0, kA}, {0, 2, kA}, {0, 3, kB}, {5, 6, kA}}},
        {"diagonal stripes",
         ProceduralTexture::Stripes(8, 8, kA, kB, 2, PatternDirection::Diagonal),
         {{0, 0, kA}, {1, 1, kB}, {2, 0, kB}, {3, 1, kA}}},
        {"checks",
         ProceduralTexture::Checks(8, 8, kA, kB, 4),
         {{0, 0, kA}, {4, 0, kB}, {0, 4, kB}, {5, 5, kA}}},
        {"dots",
         ProceduralTexture::Dots(16, 16, kA, kB, 8, 2),
         {{4, 4, kB}, {3, 3, kB}, {0, 0, kA}, {7, 4, kA}, {12, 12, kB}}},
        {"vertical gradient",
         ProceduralTexture::Gradient(2, 3, Color::black(), Color::white()),
         {{0, 0, Color::black()}, {1, 2, Color::white()}, {0, 1, Color::FromRGBA8(128, 128, 128)}}},
        {"horizontal gradient",
         ProceduralTexture::Gradient(5, 1, kA, kB, PatternDirection::Horizontal),
         {{0, 0, kA}, {4, 0, kB}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Probe& p : c.probes) {
            Color got = c.texture->GetPixel(p.x, p.y);
            // Compared as bytes, so float noise below one step of 255 does not fail a gradient.
            EXPECT_EQ(got.ToRGBA8(), p.expected.ToRGBA8()) << p.x << "," << p.y;
        }
    }
}

TEST(TextureData, PixelsAreRgba8RowsFromTheBottom) {
    Texture texture(2, 2, Color::black());
    texture.SetPixel(1, 0, Color(1, 0.5f, 0, 0.25f));
    const auto& bytes = texture.pixels();
    ASSERT_EQ(bytes.size(), 16u);
    // Pixel (1,0) starts at byte (0 * 2 + 1) * 4 = 4. Channels round to nearest: 0.5 * 255 = 127.5
    // becomes 128 and 0.25 * 255 = 63.75 becomes 64.
    EXPECT_EQ(bytes[4], 255);
    EXPECT_EQ(bytes[5], 128);
    EXPECT_EQ(bytes[6], 0);
    EXPECT_EQ(bytes[7], 64);
    // Reads past the edge take the edge; writes past it are dropped.
    EXPECT_EQ(texture.GetPixel(9, -3).ToRGBA8(), texture.GetPixel(1, 0).ToRGBA8());
    // A dropped write must leave the version alone, since nothing changed.
    auto version = texture.version();
    texture.SetPixel(2, 0, Color::white());
    EXPECT_EQ(texture.version(), version);
}

TEST(TextureData, ReleasedPixelsAreGoneAndTouchingThemThrows) {
    Texture texture(3, 2, Color::white());
    texture.name = "atlas";
    auto version = texture.version();
    texture.ReleasePixels();
    EXPECT_FALSE(texture.hasPixels());
    EXPECT_TRUE(texture.pixels().empty());
    EXPECT_EQ(texture.width(), 3);
    EXPECT_EQ(texture.height(), 2);
    EXPECT_EQ(texture.version(), version);  // its GPU copy is still current
    // Size and version outlive the pixels, but reads and writes have no data to work on and throw
    // instead of clamping.
    EXPECT_THROW(texture.GetPixel(0, 0), std::logic_error);
    EXPECT_THROW(texture.SetPixel(0, 0, Color::black()), std::logic_error);
    EXPECT_THROW(texture.Fill(Color::black()), std::logic_error);
}

TEST(TextureData, SizesOutOfRangeAndBadPatternCellsAreLoggedAndClamped) {
    LogCapture log;
    Texture tiny(0, -5);
    EXPECT_EQ(tiny.width(), 1);
    EXPECT_EQ(tiny.height(), 1);
    Texture huge(Texture::kMaxSize + 1, 1);
    EXPECT_EQ(huge.width(), Texture::kMaxSize);
    auto checks = ProceduralTexture::Checks(2, 2, kA, kB, 0);
    // A cell of 0 becomes 1, so the neighbour of the corner square already has the second colour.
    EXPECT_EQ(checks->GetPixel(1, 0).ToRGBA8(), kB.ToRGBA8());
    // Four bad values went in (0, -5, one above the maximum, and the cell of 0), and four lines
    // come out.
    EXPECT_EQ(log.lines().size(), 4u);
}

TEST(ColorValues, HexTextAndBlending) {
    EXPECT_EQ(Color::FromHex("#FF8000")->ToRGBA8(),
              (std::array<std::uint8_t, 4>{255, 128, 0, 255}));
    EXPECT_EQ(Color::FromHex("00ff0080")->ToRGBA8(), (std::array<std::uint8_t, 4>{0, 255, 0, 128}));
    for (const char* bad : {"", "#12345", "#GG0000", "#1234567"})
        EXPECT_FALSE(Color::FromHex(bad)) << bad;
    EXPECT_EQ(Color::Lerp(Color::white(), Color::red(), 0.5f), Color(1, 0.5f, 0.5f, 1));
    // Lerp holds the factor to 1, so 7 gives the end colour; LerpUnclamped runs on past it, as the
    // next check shows.
    EXPECT_EQ(Color::Lerp(Color::white(), Color::red(), 7), Color::red());
    EXPECT_EQ(Color::LerpUnclamped(Color::black(), Color(1, 1, 1, 1), 2), Color(2, 2, 2, 1));
}

TEST(ColorValues, ContrastRunsFromOneToTwentyOne) {
    // White over black is (1 + 0.05) / (0 + 0.05) = 21. The lighter colour goes on top whichever
    // comes first, so swapping the arguments changes nothing.
    EXPECT_NEAR(Color::Contrast(Color::white(), Color::black()), 21, 1e-9);
    EXPECT_NEAR(Color::Contrast(Color::red(), Color::red()), 1, 1e-9);
    EXPECT_NEAR(Color::Contrast(Color::black(), Color::white()), 21, 1e-9);
    // Pure red against white: the WCAG figure of 4.0.
    EXPECT_NEAR(Color::Contrast(Color::red(), Color::white()), 4.0, 0.01);
    // Glows above 1 count as white.
    EXPECT_NEAR(Color::Contrast(Color(3, 3, 3), Color::black()), 21, 1e-9);
}

}  // namespace
}  // namespace engine
