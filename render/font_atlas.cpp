/*
 * Bakes the glyphs of several font faces into one texture and answers lookups of their boxes and
 * texture rectangles. Load opens the faces, gives each code point to a face, packs coverage into a
 * scratch bitmap, and only then creates the atlas, because every texture rectangle is divided by
 * the final height. The private constructor paints the shared pictures into the bottom strip, and
 * Load fills the rows above it. The scratch bitmap counts rows from the top and the texture from
 * the bottom, so both pixels and rectangles are flipped on the way.
 */
#include "render/font_atlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstdio>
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

// Texels of an atlas `rows` tall to its texture coordinates.
engine::UiRect Uv(float x, float y, float width, float height, int rows) {
    // With 384 rows, the 64-texel square at x 16, y 0 becomes x 0.0156, y 0, width 0.0625, height
    // 0.1667.
    constexpr float across = FontAtlas::kAtlasSize;
    const auto up = static_cast<float>(rows);
    return {x / across, y / up, width / across, height / up};
}

}  // namespace

// The height must be at least kArtRows, since the pictures' rectangles reach up to row 63. They
// span columns 16 to 79 and 96 to 159, clear of the white patch and of each other.
FontAtlas::FontAtlas(int height)
    : texture_(std::make_shared<engine::Texture>(kAtlasSize, height, engine::Color::clear())) {
    texture_->name = "Font atlas";
    texture_->releaseAfterUpload = true;
    // The pictures sit in the bottom strip; the white patch is read well inside its edges.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) texture_->SetPixel(x, y, engine::Color::white());
    whiteUv_ = Uv(2, 2, 4, 4, height);
    DrawCoin(*texture_, 16, 0, kArtRows);
    coinUv_ = Uv(16, 0, kArtRows, kArtRows, height);
    DrawSpot(*texture_, 96, 0, kArtRows);
    spotUv_ = Uv(96, 0, kArtRows, kArtRows, height);
}

std::unique_ptr<FontAtlas> FontAtlas::WithoutFont() {
    // The line metrics keep their defaults from the class, and every glyph lookup gives null.
    return std::unique_ptr<FontAtlas>(new FontAtlas(kArtRows));
}

// The pointer stays valid as long as the atlas: the map is filled only while loading.
const Glyph* FontAtlas::Find(char32_t code) const {
    auto it = glyphs_.find(code);
    return it == glyphs_.end() ? nullptr : &it->second;
}

const Glyph* FontAtlas::FindIcon(char32_t code) const {
    auto it = icons_.find(code);
    return it == icons_.end() ? nullptr : &it->second;
}

const Glyph* FontAtlas::InlineIcon(std::string_view name) const {
    auto it = inlineIcons_.find(name);
    // Two lookups, name to code point to glyph, so a name whose pictogram was not baked gives null
    // just like an unknown name.
    return it == inlineIcons_.end() ? nullptr : FindIcon(it->second);
}

FontAtlas::Faces FontAtlas::GameFaces(std::vector<char32_t> iconCodes) {
    return {{kTitleFont, kDefaultFont}, kIconFont, std::move(iconCodes)};
}

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::filesystem::path& file) {
    return Load(Faces{{file}, {}, {}});
}

namespace {

// The info refers into the bytes of data, so data must neither change nor be freed while info is
// in use.
struct FontFile {
    std::filesystem::path path;
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int offset = 0;
};

// Null, with the reason logged, when the file cannot be read or is no font.
std::unique_ptr<FontFile> OpenFont(const std::filesystem::path& file, const char* useText) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Error("font " + file.string() + ": cannot be read; " + useText);
        return nullptr;
    }
    auto font = std::make_unique<FontFile>();
    font->path = file;
    font->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file too short for a font header gets -1 here, and a negative offset skips stbtt_InitFont
    // below.
    font->offset = font->data.size() >= 12 ? stbtt_GetFontOffsetForIndex(font->data.data(), 0) : -1;
    if (font->offset < 0 || !stbtt_InitFont(&font->info, font->data.data(), font->offset)) {
        engine::Log::Error("font " + file.string() + ": not a TrueType font; " + useText);
        return nullptr;
    }
    return font;
}

// The code points one face bakes, and where they went.
struct FaceRange {
    const FontFile* font;
    float pixels;
    std::vector<int> codes;
    // Entry i describes codes[i]; the two must stay the same length and order.
    std::vector<stbtt_packedchar> packed;
    bool icons = false;
};

Glyph GlyphOf(const stbtt_packedchar& c, float pixels, int rows) {
    float em = 1.0f / pixels;
    Glyph glyph;
    glyph.advance = c.xadvance * em;
    // A space has no ink: it keeps its advance but gets an empty box.
    if (c.x1 > c.x0 && c.y1 > c.y0) {
        // Pixel offsets are y down from the baseline; the atlas rows run from the top.
        glyph.box = {c.xoff * em, -c.yoff2 * em, (c.xoff2 - c.xoff) * em, (c.yoff2 - c.yoff) * em};
        // The lowest row of a glyph is its exclusive bottom edge flipped: with 384 rows, scratch
        // rows 10 to 49 become texture rows 334 to 373.
        glyph.uv = Uv(c.x0, rows - c.y1, c.x1 - c.x0, c.y1 - c.y0, rows);
    }
    return glyph;
}

}  // namespace

std::unique_ptr<FontAtlas> FontAtlas::Load(const Faces& faces) {
    // 1. Open the faces; a missing one is left out.
    std::vector<std::unique_ptr<FontFile>> textFonts;
    for (const auto& file : faces.text)
        if (auto font = OpenFont(file, faces.text.size() > 1 ? "its letters come from the next face"
                                                             : "texts are not drawn"))
            textFonts.push_back(std::move(font));
    if (textFonts.empty()) return nullptr;
    std::unique_ptr<FontFile> iconFont;
    if (!faces.icons.empty() && !faces.iconCodes.empty())
        iconFont = OpenFont(faces.icons, "pictograms are drawn as plain shapes");

    // 2. Each letter from the first face that has it; the pictograms the caller asked for.
    std::vector<FaceRange> ranges;
    for (const auto& font : textFonts) ranges.push_back({font.get(), float(kEmPixels), {}, {}});
    for (auto [first, last] : kRanges)
        for (char32_t code = first; code <= last; ++code)
            for (FaceRange& range : ranges)
                if (stbtt_FindGlyphIndex(&range.font->info, static_cast<int>(code)) != 0) {
                    // Stopping at the first match keeps a letter from being baked twice. The icon
                    // font joins the ranges only after this loop, so it never supplies letters.
                    range.codes.push_back(static_cast<int>(code));
                    break;
                }
    if (iconFont) {
        FaceRange icons{iconFont.get(), float(kIconPixels), {}, {}, true};
        for (char32_t code : faces.iconCodes) {
            if (stbtt_FindGlyphIndex(&iconFont->info, static_cast<int>(code)) != 0)
                icons.codes.push_back(static_cast<int>(code));
            else {
                char hex[16];
                std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(code));
                engine::Log::Error("font " + faces.icons.string() + ": has no pictogram U+" + hex);
            }
        }
        ranges.push_back(std::move(icons));
    }

    // 3. Pack them top-down above the pictures' strip.
    constexpr int letterRows = kAtlasSize - kArtRows;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(kAtlasSize) * letterRows, 0);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, coverage.data(), kAtlasSize, letterRows, kAtlasSize, kPadding,
                         nullptr)) {
        engine::Log::Error("font " + textFonts.front()->path.string() + ": cannot start the atlas");
        return nullptr;
    }
    bool allPacked = true;
    for (FaceRange& range : ranges) {
        if (range.codes.empty()) continue;
        range.packed.resize(range.codes.size());
        stbtt_pack_range pr{};
        // The macro makes the size mean pixels per em, not ascent to descent; GlyphOf relies on
        // this when it divides by the same number.
        pr.font_size = STBTT_POINT_SIZE(range.pixels);
        pr.array_of_unicode_codepoints = range.codes.data();
        pr.num_chars = static_cast<int>(range.codes.size());
        pr.chardata_for_range = range.packed.data();
        // The call stands on the right of &=, so it runs even after an earlier face did not fit.
        allPacked &=
            stbtt_PackFontRanges(&pack, range.font->data.data(), range.font->offset, &pr, 1) != 0;
    }
    stbtt_PackEnd(&pack);
    if (!allPacked)
        engine::Log::Warning("font " + textFonts.front()->path.string() +
                             ": the atlas is full; some letters are missing");

    // 4. An atlas as tall as the rows used; the coverage copied in, each glyph's place and
    // metrics noted. Whole steps of rows keep the mipmaps' texel blocks where a full-size
    // atlas has them.
    int usedRows = 0;
    for (const FaceRange& range : ranges)
        for (const stbtt_packedchar& c : range.packed) usedRows = std::max<int>(usedRows, c.y1);
    // Rounds up to a whole step: 300 used rows give 64 + 300 = 364, so 384. The last used row then
    // lands on 84, above the pictures.
    const int rows = (kArtRows + usedRows + kRowStep - 1) / kRowStep * kRowStep;
    auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas(rows));
    for (int row = 0; row < usedRows; ++row)
        for (int x = 0; x < kAtlasSize; ++x)
            if (unsigned char a = coverage[static_cast<std::size_t>(row) * kAtlasSize + x])
                atlas->texture_->SetPixel(x, rows - 1 - row, engine::Color{1, 1, 1, a / 255.0f});
    for (const FaceRange& range : ranges)
        for (std::size_t i = 0; i < range.packed.size(); ++i)
            (range.icons ? atlas->icons_ : atlas->glyphs_)[static_cast<char32_t>(range.codes[i])] =
                GlyphOf(range.packed[i], range.pixels, rows);

    // The first face sets the lines.
    const stbtt_fontinfo& info = textFonts.front()->info;
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    // Font units to ems. The font's descent is negative below the baseline, hence the sign
    // changes: with 1000 units per em, 800, -200 and a gap of 100 give 0.8, 0.2 and a line height
    // of 1.1.
    float unit = stbtt_ScaleForMappingEmToPixels(&info, 1);
    atlas->ascent_ = ascent * unit;
    atlas->descent_ = -descent * unit;
    atlas->lineHeight_ = (ascent - descent + lineGap) * unit;
    return atlas;
}

}  // namespace render
