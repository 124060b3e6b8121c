/*
 * Checks that pictures drawn in code and painted in the background come out of the sprite library
 * finished, and that a later registration under the same name wins. Each case adds a catalogue to
 * a library of its own and then asks for the sprite by name.
 */
#include "render/sprite_library.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "render/font_atlas.h"
#include "render/sprite_art.h"

namespace render {
namespace {

// `name` is what Find looks up, and `art` selects the drawing; the two may differ.
engine::SpriteEntry Art(std::string name, std::string art) {
    engine::SpriteEntry entry;
    entry.name = std::move(name);
    entry.kind = engine::SpriteKind::Art;
    entry.art = std::move(art);
    return entry;
}

// Painted in the background, a picture is whole by the time Find hands it out.
TEST(SpriteLibraryTest, APictureDrawnInCodeIsWholeWhenFound) {
    // Captures from before the library exists, so a complaint from any step would show at the end.
    engine::LogCapture log;
    struct Case {
        const char* sprite;
        const char* art;
        void (*draw)(engine::Texture&, int, int, int);
    };
    for (Case c : {Case{"gift", "gift_box_closed", DrawGiftBoxClosed},
                   Case{"shine", "rays", DrawRays}}) {
        SCOPED_TRACE(c.sprite);
        // The same drawing made directly on a clear texture. The comparison is exact, so the
        // library has to paint at 256 x 256 on a clear ground too.
        engine::Texture expected(256, 256, engine::Color::clear());
        c.draw(expected, 0, 0, 256);
        engine::SpriteCatalogue catalogue;
        catalogue.sprites = {Art(c.sprite, c.art)};
        auto atlas = FontAtlas::WithoutFont();
        SpriteLibrary library;
        library.AddCatalogue(catalogue, engine::UiPalette{}, *atlas);
        const SpriteLook* look = library.Find(c.sprite);
        ASSERT_NE(look, nullptr);
        ASSERT_NE(look->texture, nullptr);
        // Nothing here waits for the painting, so Find must not return before it is done.
        EXPECT_EQ(look->texture->pixels(), expected.pixels());
        EXPECT_EQ(look->aspect, 1.0f);
    }
    EXPECT_TRUE(log.lines().empty());
}

// A picture replaced before it was painted: the new one stands, the old one's painting
// ends without touching it.
TEST(SpriteLibraryTest, APictureReplacedWhilePaintedKeepsTheNewOne) {
    engine::LogCapture log;
    engine::SpriteCatalogue catalogue;
    catalogue.sprites = {Art("gift", "gift_box_opened")};
    auto atlas = FontAtlas::WithoutFont();
    SpriteLibrary library;
    library.AddCatalogue(catalogue, engine::UiPalette{}, *atlas);
    // A size and colour unlike the painted picture's, so the two can't be confused: 4 x 2 gives an
    // aspect of 2.
    auto plain = std::make_shared<engine::Texture>(4, 2, engine::Color::white());
    library.Register("gift", plain);
    const SpriteLook* look = library.Find("gift");
    ASSERT_NE(look, nullptr);
    // Compares the pointers: the library must hand out this very texture, not a copy of its
    // pixels.
    EXPECT_EQ(look->texture, plain);
    EXPECT_EQ(look->aspect, 2.0f);
    EXPECT_EQ(plain->GetPixel(1, 1), engine::Color::white());
}

}  // namespace
}  // namespace render
