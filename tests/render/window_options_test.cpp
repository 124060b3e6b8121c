/*
 * Checks three helpers that work on text alone and need no open window: reading a window size such
 * as "540x960", deciding which links may be opened, and fitting a shader's version line to the GL
 * flavour.
 */
#include <gtest/gtest.h>

#include "render/shader_source.h"
#include "render/window.h"
#include "render/window_loop.h"

namespace render::test {
namespace {

// An empty size means that the text must be refused.
struct SizeCase {
    const char* text;
    std::optional<std::pair<int, int>> size;
};

class ParseWindowSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ParseWindowSizeTest, ReadsWidthByHeight) {
    auto parsed = ParseWindowSize(GetParam().text);
    // Stops the test when only one side has a value, so the expected size is never read while
    // empty.
    ASSERT_EQ(parsed.has_value(), GetParam().size.has_value());
    if (parsed) {
        EXPECT_EQ(parsed->width, GetParam().size->first);
        EXPECT_EQ(parsed->height, GetParam().size->second);
    }
}

// The whole text must match, with no leading space and nothing after the height. Either case of x
// will do. Both numbers must be above zero, and 8192 is still accepted while 9000 is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseWindowSizeTest,
    ::testing::Values(SizeCase{"540x960", std::pair{540, 960}},
                      SizeCase{"1080X1920", std::pair{1080, 1920}},
                      SizeCase{"8192x1", std::pair{8192, 1}}, SizeCase{"0x960", std::nullopt},
                      SizeCase{"540x", std::nullopt}, SizeCase{"x960", std::nullopt},
                      SizeCase{"540", std::nullopt}, SizeCase{"-5x10", std::nullopt},
                      SizeCase{"540x960x2", std::nullopt}, SizeCase{"9000x10", std::nullopt},
                      SizeCase{" 540x960", std::nullopt}));

TEST(OpensUrlTest, OnlyWebAndMailLinks) {
    EXPECT_TRUE(WindowLoop::OpensUrl("https://play.google.com/store/apps/details?id=x"));
    EXPECT_TRUE(WindowLoop::OpensUrl("HTTP://example.com"));
    EXPECT_TRUE(WindowLoop::OpensUrl("mailto:support@example.com"));
    EXPECT_FALSE(WindowLoop::OpensUrl("file:///etc/passwd"));
    EXPECT_FALSE(WindowLoop::OpensUrl("javascript:alert(1)"));
    EXPECT_FALSE(WindowLoop::OpensUrl("/usr/bin/xterm"));
    EXPECT_FALSE(WindowLoop::OpensUrl("https://"));
    EXPECT_FALSE(WindowLoop::OpensUrl(""));
}

TEST(ShaderForFlavourTest, SwapsOnlyTheVersionLine) {
    const char* source = "#version 300 es\nprecision mediump float;\nvoid main() {}\n";
    EXPECT_EQ(ShaderForFlavour(source, GlFlavour::Es3), source);
    EXPECT_EQ(ShaderForFlavour(source, GlFlavour::Desktop33),
              "#version 330 core\nprecision mediump float;\nvoid main() {}\n");
    // The blank line and the indent before the directive go too, so that #version comes first in
    // the result.
    EXPECT_EQ(ShaderForFlavour("\n  #version 100\nvoid main() {}", GlFlavour::Es3),
              "#version 300 es\nvoid main() {}");
    // A source without a version line gets one put in front.
    EXPECT_EQ(ShaderForFlavour("void main() {}", GlFlavour::Desktop33),
              "#version 330 core\nvoid main() {}");
}

}  // namespace
}  // namespace render::test
