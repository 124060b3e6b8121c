#pragma once
// A monospace font for layout tests: every printable ASCII letter is half an em wide and
// 0.7 em tall; its uv's x tells which letter it is.
#include <map>

#include "render/glyph_source.h"

namespace render::test {

class FakeFont final : public GlyphSource {
  public:
    static constexpr float kAdvance = 0.5f;
    FakeFont() {
        for (char32_t c = 0x20; c < 0x7F; ++c) {
            Glyph g;
            g.advance = kAdvance;
            if (c != ' ') g.box = {0, 0, kAdvance, 0.7f};
            g.uv = UvOf(c);
            glyphs_[c] = g;
        }
    }
    static engine::UiRect UvOf(char32_t c) {
        return {static_cast<float>(c) / 256, 0, 0.001f, 0.5f};
    }

    float ascent() const override { return 0.8f; }
    float descent() const override { return 0.2f; }
    float lineHeight() const override { return 1.2f; }
    const Glyph* Find(char32_t code) const override {
        auto it = glyphs_.find(code);
        return it == glyphs_.end() ? nullptr : &it->second;
    }
    engine::UiRect whiteUv() const override { return {0.9f, 0.9f, 0.01f, 0.01f}; }
    engine::UiRect inlineSpriteUv() const override { return {0.8f, 0.8f, 0.05f, 0.05f}; }
    engine::UiRect spotUv() const override { return {0.7f, 0.7f, 0.05f, 0.05f}; }

  private:
    std::map<char32_t, Glyph> glyphs_;
};

}  // namespace render::test
