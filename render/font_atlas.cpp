#include "render/font_atlas.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/log.h"
#include "render/sprite_art.h"
#include "render/utf8.h"

namespace render {
namespace {

// What the game's texts can hold: Latin letters, punctuation, currency and a few symbols.
constexpr std::pair<char32_t, char32_t> kRanges[] = {
    {0x20, 0x7E},
    {0xA0, 0x17F},
    {0x2010, 0x2027},
    {0x2030, 0x203A},
    {0x20AC, 0x20AC},
    {0x2122, 0x2122},
    {0x2190, 0x2193},
    {0x2605, 0x2606},
    {0x2713, 0x2716},
    {0x2764, 0x2764},
    {kReplacementCharacter, kReplacementCharacter},
};

constexpr int kPadding = 2;

engine::UiRect Uv(float x, float y, float width, float height) {
    constexpr float size = FontAtlas::kAtlasSize;
    return {x / size, y / size, width / size, height / size};
}

}  // namespace

FontAtlas::FontAtlas()
    : texture_(std::make_shared<engine::Texture>(kAtlasSize, kAtlasSize, engine::Color::clear())) {
    texture_->name = "Font atlas";
    // The pictures sit in the bottom strip; the white patch is read well inside its edges.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) texture_->SetPixel(x, y, engine::Color::white());
    whiteUv_ = Uv(2, 2, 4, 4);
    DrawCoin(*texture_, 16, 0, kArtRows);
    coinUv_ = Uv(16, 0, kArtRows, kArtRows);
    DrawSpot(*texture_, 96, 0, kArtRows);
    spotUv_ = Uv(96, 0, kArtRows, kArtRows);
}

std::unique_ptr<FontAtlas> FontAtlas::WithoutFont() {
    return std::unique_ptr<FontAtlas>(new FontAtlas());
}

const Glyph* FontAtlas::Find(char32_t code) const {
    auto it = glyphs_.find(code);
    return it == glyphs_.end() ? nullptr : &it->second;
}

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Error("font " + file.string() + ": cannot be read; texts are not drawn");
        return nullptr;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    int offset = data.size() >= 12 ? stbtt_GetFontOffsetForIndex(data.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) {
        engine::Log::Error("font " + file.string() + ": not a TrueType font; texts are not drawn");
        return nullptr;
    }

    std::vector<int> codes;
    for (auto [first, last] : kRanges)
        for (char32_t code = first; code <= last; ++code)
            if (stbtt_FindGlyphIndex(&info, static_cast<int>(code)) != 0)
                codes.push_back(static_cast<int>(code));
    std::vector<stbtt_packedchar> packed(codes.size());
    stbtt_pack_range range{};
    range.font_size = STBTT_POINT_SIZE(static_cast<float>(kEmPixels));
    range.array_of_unicode_codepoints = codes.data();
    range.num_chars = static_cast<int>(codes.size());
    range.chardata_for_range = packed.data();

    // Letters are packed top-down above the pictures' strip.
    constexpr int letterRows = kAtlasSize - kArtRows;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(kAtlasSize) * letterRows, 0);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, coverage.data(), kAtlasSize, letterRows, kAtlasSize, kPadding,
                         nullptr)) {
        engine::Log::Error("font " + file.string() + ": cannot start the atlas");
        return nullptr;
    }
    int allPacked = stbtt_PackFontRanges(&pack, data.data(), offset, &range, 1);
    stbtt_PackEnd(&pack);
    if (!allPacked)
        engine::Log::Warning("font " + file.string() +
                             ": the atlas is full; some letters are missing");

    auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
    for (int row = 0; row < letterRows; ++row)
        for (int x = 0; x < kAtlasSize; ++x)
            if (unsigned char a = coverage[static_cast<std::size_t>(row) * kAtlasSize + x])
                atlas->texture_->SetPixel(x, kAtlasSize - 1 - row,
                                          engine::Color{1, 1, 1, a / 255.0f});

    float em = 1.0f / kEmPixels;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const stbtt_packedchar& c = packed[i];
        Glyph glyph;
        glyph.advance = c.xadvance * em;
        if (c.x1 > c.x0 && c.y1 > c.y0) {
            // Pixel offsets are y down from the baseline; the atlas rows run from the top.
            glyph.box = {c.xoff * em, -c.yoff2 * em, (c.xoff2 - c.xoff) * em,
                         (c.yoff2 - c.yoff) * em};
            glyph.uv = Uv(c.x0, kAtlasSize - c.y1, c.x1 - c.x0, c.y1 - c.y0);
        }
        atlas->glyphs_[static_cast<char32_t>(codes[i])] = glyph;
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    float unit = stbtt_ScaleForMappingEmToPixels(&info, 1);
    atlas->ascent_ = ascent * unit;
    atlas->descent_ = -descent * unit;
    atlas->lineHeight_ = (ascent - descent + lineGap) * unit;
    return atlas;
}

}  // namespace render
