#include "render/game_font_bake.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"

namespace render {
namespace {

// Baked on its own thread, the atlas is the one the renderer would bake itself.
TEST(GameFontBakeTest, TheAtlasBakedMeanwhileIsTheSameAsOneBakedAtOnce) {
    if (!std::filesystem::exists(FontAtlas::kDefaultFont))
        GTEST_SKIP() << FontAtlas::kDefaultFont << " is not installed";
    engine::LogCapture log;
    GameFontBake bake;
    std::unique_ptr<FontAtlas> baked = bake.Take();
    std::unique_ptr<FontAtlas> now = GameFontBake::BakeNow();
    ASSERT_NE(baked, nullptr);
    EXPECT_GT(baked->glyphCount(), 0u);
    EXPECT_EQ(baked->glyphCount(), now->glyphCount());
    EXPECT_EQ(baked->texture()->pixels(), now->texture()->pixels());
}

}  // namespace
}  // namespace render
