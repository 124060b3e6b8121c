/*
 * Paints patterns into new textures. Apart from the solid fill, each pattern passes a small
 * function to Draw, which calls it once for every pixel and stores the colour it returns. The
 * functions work from integer pixel coordinates with y = 0 as the bottom row, and band and cell
 * sizes are raised to at least 1 first because they serve as divisors.
 */
#include "engine/graphics/procedural_texture.h"

#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

int PositiveOr1(int value, const char* pattern, const char* what) {
    if (value >= 1) return value;
    Log::Warning(std::string("ProceduralTexture::") + pattern + ": " + what + " " +
                 std::to_string(value) + " must be at least 1; using 1");
    return 1;
}

template <class Paint>
std::shared_ptr<Texture> Draw(int width, int height, Paint paint) {
    auto texture = std::make_shared<Texture>(width, height);
    // The size is read back from the texture because its constructor clamps it; a gradient
    // measured against the requested size could miss its end colour.
    for (int y = 0; y < texture->height(); ++y)
        for (int x = 0; x < texture->width(); ++x)
            texture->SetPixel(x, y, paint(x, y, texture->width(), texture->height()));
    return texture;
}

}  // namespace

std::shared_ptr<Texture> ProceduralTexture::Solid(int width, int height, const Color& color) {
    return std::make_shared<Texture>(width, height, color);
}

std::shared_ptr<Texture> ProceduralTexture::Stripes(int width, int height, const Color& first,
                                                    const Color& second, int bandWidth,
                                                    PatternDirection direction) {
    int band = PositiveOr1(bandWidth, "Stripes", "band width");
    return Draw(width, height, [&](int x, int y, int, int) {
        int along = direction == PatternDirection::Vertical     ? x
                    : direction == PatternDirection::Horizontal ? y
                                                                : x + y;
        // With a band of 8, values 0 to 7 of `along` give `first`, 8 to 15 give `second`, and 16
        // starts again with `first`.
        return (along / band) % 2 == 0 ? first : second;
    });
}

std::shared_ptr<Texture> ProceduralTexture::Dots(int width, int height, const Color& background,
                                                 const Color& dot, int cell, float radius) {
    int size = PositiveOr1(cell, "Dots", "cell");
    float half = size * 0.5f;
    float radius2 = radius * radius;
    return Draw(width, height, [&](int x, int y, int, int) {
        // The added 0.5 measures from the pixel's centre: in a cell of 8, columns 3 and 4 lie at
        // -0.5 and +0.5, so the dot is symmetric. Only the pixel's own cell is tested, so a dot
        // too large for its cell is cut off at the border.
        float dx = (x % size) + 0.5f - half;
        float dy = (y % size) + 0.5f - half;
        return dx * dx + dy * dy <= radius2 ? dot : background;
    });
}

std::shared_ptr<Texture> ProceduralTexture::Checks(int width, int height, const Color& first,
                                                   const Color& second, int cell) {
    int size = PositiveOr1(cell, "Checks", "cell");
    return Draw(width, height, [&](int x, int y, int, int) {
        return (x / size + y / size) % 2 == 0 ? first : second;
    });
}

std::shared_ptr<Texture> ProceduralTexture::Gradient(int width, int height, const Color& from,
                                                     const Color& to, PatternDirection direction) {
    return Draw(width, height, [&](int x, int y, int w, int h) {
        // Dividing by the last index makes the far edge reach exactly 1: at width 5, x = 2 gives
        // 0.5 and x = 4 gives 1. An extent of one pixel would divide by zero, so it keeps t at 0.
        float t;
        if (direction == PatternDirection::Horizontal)
            t = w > 1 ? static_cast<float>(x) / (w - 1) : 0;
        else if (direction == PatternDirection::Vertical)
            t = h > 1 ? static_cast<float>(y) / (h - 1) : 0;
        else
            t = w + h > 2 ? static_cast<float>(x + y) / (w + h - 2) : 0;
        return Color::Lerp(from, to, t);
    });
}

}  // namespace engine
