// Textures on a real offscreen GL context: what a shrinking draw reads is there.
#include "render/gpu_resources.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>

#include "engine/core/log.h"
#include "render/window.h"

namespace render::test {
namespace {

class GpuResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WindowOptions options;
        options.size = {16, 16};
        options.offscreen = true;
        std::string error;
        if (!window.Open(options, error)) GTEST_SKIP() << "no offscreen window: " << error;
        resources.emplace(window.gl());
    }

    // The first texel of mipmap level `level` (1 is the half size of a 2 x 2 texture) as
    // bound now; nothing when the level was never built.
    std::optional<std::array<std::uint8_t, 4>> HalfSizeTexel(GLuint texture) {
        return Texel(texture, 1);
    }
    std::optional<std::array<std::uint8_t, 4>> Texel(GLuint texture, int level) {
        const GlApi& gl = window.gl();
        GLuint framebuffer = 0;
        gl.GenFramebuffers(1, &framebuffer);
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
        std::optional<std::array<std::uint8_t, 4>> texel;
        if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
            texel.emplace();
            gl.ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, texel->data());
        }
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.DeleteFramebuffers(1, &framebuffer);
        return texel;
    }

    // Fills mipmap level `level` of `texture` with one colour.
    void ClearLevel(GLuint texture, int level, float r, float g, float b) {
        const GlApi& gl = window.gl();
        GLuint framebuffer = 0;
        gl.GenFramebuffers(1, &framebuffer);
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
        gl.ClearColor(r, g, b, 1);
        gl.Clear(GL_COLOR_BUFFER_BIT);
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.DeleteFramebuffers(1, &framebuffer);
    }

    GLuint Bound() {
        GLint id = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &id);
        return static_cast<GLuint>(id);
    }

    engine::LogCapture log;
    Window window;
    std::optional<GpuResources> resources;
};

using Filter = GpuResources::Filter;

TEST_F(GpuResourcesTest, MipmapsAreThereWheneverAShrinkingDrawReadsThem) {
    auto texture = std::make_shared<engine::Texture>(2, 2, engine::Color{1, 0, 0, 1});
    // First bound unscaled, as the UI binds the atlas, then for a shrinking draw.
    resources->BindTexture(texture, false, Filter::Linear);
    resources->BindTexture(texture, false, Filter::Mipmapped);
    auto texel = HalfSizeTexel(Bound());
    ASSERT_TRUE(texel);
    EXPECT_EQ((*texel)[0], 255);
    EXPECT_EQ((*texel)[1], 0);

    // New pixels: unscaled again, then shrunk, reads the new ones.
    texture->Fill(engine::Color{0, 1, 0, 1});
    resources->BindTexture(texture, false, Filter::Linear);
    resources->BindTexture(texture, false, Filter::Mipmapped);
    texel = HalfSizeTexel(Bound());
    ASSERT_TRUE(texel);
    EXPECT_EQ((*texel)[0], 0);
    EXPECT_EQ((*texel)[1], 255);

    // Bound without a say (meshes), a texture has its mipmaps from the start.
    auto other = std::make_shared<engine::Texture>(2, 2, engine::Color{0, 0, 1, 1});
    resources->BindTexture(other, true);
    texel = HalfSizeTexel(Bound());
    ASSERT_TRUE(texel);
    EXPECT_EQ((*texel)[2], 255);
}

TEST_F(GpuResourcesTest, PicturesMadeOnceKeepOnlyTheirGpuCopy) {
    auto once = std::make_shared<engine::Texture>(2, 2, engine::Color{1, 0, 0, 1});
    once->releaseAfterUpload = true;
    auto kept = std::make_shared<engine::Texture>(2, 2, engine::Color{0, 1, 0, 1});
    resources->BindTexture(once, false, Filter::Linear);
    EXPECT_FALSE(once->hasPixels());
    auto texel = Texel(Bound(), 0);
    ASSERT_TRUE(texel);
    EXPECT_EQ((*texel)[0], 255);
    // Bound again, and shrunk, it is not uploaded again: the GPU copy makes its mipmaps.
    resources->BindTexture(once, false, Filter::Mipmapped);
    texel = HalfSizeTexel(Bound());
    ASSERT_TRUE(texel);
    EXPECT_EQ((*texel)[0], 255);

    resources->BindTexture(kept, false);
    EXPECT_TRUE(kept->hasPixels());

    // A render target's CPU pixels are never uploaded.
    auto target = std::make_shared<engine::Texture>(4, 4);
    EXPECT_NE(resources->RenderTarget(target), 0u);
    EXPECT_FALSE(target->hasPixels());
    EXPECT_EQ(window.gl().GetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GpuResourcesTest, KeptLevelsAreTheTargetsSmallerMipmapsTexelForTexel) {
    auto target = std::make_shared<engine::Texture>(4, 4);
    GLuint drawn = resources->RenderTarget(target);
    ClearLevel(drawn, 0, 1, 0, 0);
    resources->MakeMipmaps(target);
    // Each level its own colour, so a level read from the wrong place shows.
    ClearLevel(drawn, 1, 0, 1, 0);
    ClearLevel(drawn, 2, 0, 0, 1);

    auto kept = std::make_shared<engine::Texture>(2, 2, engine::Color{1, 1, 1, 1});
    resources->KeepLevels(target, 1, kept);
    EXPECT_FALSE(kept->hasPixels());
    GLuint copy = Bound();
    ASSERT_NE(copy, drawn);
    auto texel = Texel(copy, 0);
    ASSERT_TRUE(texel);
    EXPECT_EQ(*texel, (std::array<std::uint8_t, 4>{0, 255, 0, 255}));
    texel = Texel(copy, 1);
    ASSERT_TRUE(texel);
    EXPECT_EQ(*texel, (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
    EXPECT_EQ(window.gl().GetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GpuResourcesTest, KeepingLevelsThatAreNotThereIsRefused) {
    auto target = std::make_shared<engine::Texture>(4, 4);
    resources->RenderTarget(target);
    auto kept = std::make_shared<engine::Texture>(2, 2);
    // Its mipmaps were never made.
    EXPECT_THROW(resources->KeepLevels(target, 1, kept), std::logic_error);
    resources->MakeMipmaps(target);
    // Level 1 is 2 x 2, not 1 x 1.
    auto small = std::make_shared<engine::Texture>(1, 1);
    EXPECT_THROW(resources->KeepLevels(target, 1, small), std::logic_error);
    // A texture given as pixels is no render target.
    auto given = std::make_shared<engine::Texture>(4, 4, engine::Color{1, 0, 0, 1});
    resources->BindTexture(given, false, Filter::Mipmapped);
    EXPECT_THROW(resources->KeepLevels(given, 1, kept), std::logic_error);
}

}  // namespace
}  // namespace render::test
