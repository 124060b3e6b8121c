/*
 * Paints small pictures texel by texel into a square of a texture. Round ones go through
 * ForEachTexel, which passes a shading function the distance from the middle and softens the rim
 * itself; the gift boxes are lists of Layers that Paint samples from the top down, and the rays
 * work out their alpha directly. RoundReach works the other way, reading pixels to find how far a
 * picture extends, so it has to run after the painting.
 */
#include "render/sprite_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace render {
namespace {

// The shade gets the distance in radii and the height from -1 to 1, positive in the higher rows.
// Near the corners the distance reaches about 1.4, so a shade must accept values above 1 even
// though the coverage then clears them. A texel centred on the rim keeps half its alpha, one half
// a texel further in keeps all of it.
template <class Shade>
void ForEachTexel(engine::Texture& texture, int x, int y, int side, Shade shade) {
    float radius = side * 0.5f;
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            float dx = (i + 0.5f) - radius, dy = (j + 0.5f) - radius;
            float distance = std::sqrt(dx * dx + dy * dy) / radius;  // 0 centre, 1 rim
            engine::Color color = shade(distance, dy / radius);
            // Coverage of the rim, about one texel wide.
            color.a *= std::clamp((1 - distance) * radius + 0.5f, 0.0f, 1.0f);
            texture.SetPixel(x + i, y + j, color);
        }
}

// A picture made of layered shapes: each texel takes the topmost shape covering it,
// averaged over 4 x 4 samples for smooth edges.
struct Layer {
    std::function<bool(float, float)> inside;  // unit coordinates, y up
    std::function<engine::Color(float, float)> color;
};

// The last layer in the list is the topmost, so the order in which callers add them decides what
// hides what.
void Paint(engine::Texture& texture, int x, int y, int side, const std::vector<Layer>& layers) {
    constexpr int kSamples = 4;
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            engine::Color sum = engine::Color::clear();
            for (int sj = 0; sj < kSamples; ++sj)
                for (int si = 0; si < kSamples; ++si) {
                    float u = (i + (si + 0.5f) / kSamples) / side;
                    float v = (j + (sj + 0.5f) / kSamples) / side;
                    // The first hit ends the search, so layers do not blend: whatever lies under a
                    // covering shape has no effect on that sample.
                    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
                        if (layer->inside(u, v)) {
                            engine::Color c = layer->color(u, v);
                            sum = sum + engine::Color{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
                            break;
                        }
                }
            float n = kSamples * kSamples;
            engine::Color out{0, 0, 0, sum.a / n};
            // The colours were summed times their alpha, so dividing by the summed alpha gives the
            // colour of the covered samples alone and clear ones do not darken the edge. With 4 of
            // 16 samples in opaque gold, the texel is that same gold at alpha 0.25. Without a hit
            // the division by zero is skipped.
            if (sum.a > 0) out = {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / n};
            texture.SetPixel(x + i, y + j, out);
        }
}

auto Box(float x0, float y0, float x1, float y1) {
    return [=](float u, float v) { return u >= x0 && u <= x1 && v >= y0 && v <= y1; };
}
auto Ellipse(float cx, float cy, float rx, float ry) {
    return [=](float u, float v) {
        float dx = (u - cx) / rx, dy = (v - cy) / ry;
        return dx * dx + dy * dy <= 1;
    };
}
// Darker towards the bottom, as if lit from above.
auto Shaded(engine::Color top, float y0, float y1) {
    return [=](float, float v) {
        // The brightness runs from 0.78 at y0 to 1 at y1: halfway up the box body, at v = 0.32, t
        // is 0.5 and the colour is scaled by 0.89. The lower limit on the height keeps a flat span
        // from dividing by zero.
        float t = std::clamp((v - y0) / std::max(y1 - y0, 1e-3f), 0.0f, 1.0f);
        float k = 0.78f + 0.22f * t;
        return engine::Color{top.r * k, top.g * k, top.b * k, top.a};
    };
}
auto Flat(engine::Color color) {
    return [=](float, float) { return color; };
}

const engine::Color kBoxPink{1.0f, 0.44f, 0.57f, 1}, kLidPink{1.0f, 0.55f, 0.66f, 1},
    kRibbon{1.0f, 0.82f, 0.25f, 1}, kRibbonShade{0.85f, 0.62f, 0.12f, 1},
    kInside{0.45f, 0.12f, 0.25f, 1};

std::vector<Layer> BoxBody() {
    return {{Box(0.16f, 0.06f, 0.84f, 0.58f), Shaded(kBoxPink, 0.06f, 0.58f)},
            {Box(0.455f, 0.06f, 0.545f, 0.58f), Shaded(kRibbon, 0.06f, 0.58f)}};
}

// Four-pointed sparkle.
auto Sparkle(float cx, float cy, float r) {
    // The square roots bend the sides inwards: the points reach r along the axes, but on a
    // diagonal the shape ends at r / 4 each way.
    return [=](float u, float v) {
        float dx = std::abs(u - cx) / r, dy = std::abs(v - cy) / r;
        return std::sqrt(dx) + std::sqrt(dy) <= 1;
    };
}

}  // namespace

void DrawGiftBoxClosed(engine::Texture& texture, int x, int y, int side) {
    std::vector<Layer> layers = BoxBody();
    layers.push_back({Box(0.11f, 0.56f, 0.89f, 0.70f), Shaded(kLidPink, 0.56f, 0.70f)});
    layers.push_back({Box(0.455f, 0.56f, 0.545f, 0.70f), Flat(kRibbon)});
    layers.push_back({Ellipse(0.38f, 0.78f, 0.12f, 0.075f), Flat(kRibbon)});
    layers.push_back({Ellipse(0.62f, 0.78f, 0.12f, 0.075f), Flat(kRibbon)});
    // The darker ovals must follow the bow's loops to show as their hollows, and the knot comes
    // last to cover where the loops meet.
    layers.push_back({Ellipse(0.38f, 0.78f, 0.06f, 0.035f), Flat(kRibbonShade)});
    layers.push_back({Ellipse(0.62f, 0.78f, 0.06f, 0.035f), Flat(kRibbonShade)});
    layers.push_back({Ellipse(0.5f, 0.74f, 0.055f, 0.05f), Flat(kRibbon)});
    Paint(texture, x, y, side, layers);
}

void DrawGiftBoxOpened(engine::Texture& texture, int x, int y, int side) {
    std::vector<Layer> layers = BoxBody();
    layers.push_back({Box(0.16f, 0.54f, 0.84f, 0.60f), Flat(kInside)});
    // The lid, tipped back over the left edge.
    auto lid = [](float u, float v) {
        // Turns the sample into the lid's own axes, so the lid itself appears turned the other
        // way, its left end up near v = 0.93 and its right end down near 0.67. Its left corner
        // comes within 0.002 of the square's side, so a longer lid would be cut off.
        float c = std::cos(0.45f), s = std::sin(0.45f);
        float du = u - 0.30f, dv = v - 0.80f;
        float lu = c * du - s * dv, lv = s * du + c * dv;
        return std::abs(lu) <= 0.30f && std::abs(lv) <= 0.065f;
    };
    layers.push_back({lid, Flat(kLidPink)});
    layers.push_back({Sparkle(0.66f, 0.82f, 0.09f), Flat(kRibbon)});
    layers.push_back({Sparkle(0.82f, 0.70f, 0.05f), Flat({1, 1, 1, 1})});
    layers.push_back({Sparkle(0.52f, 0.94f, 0.05f), Flat({1, 1, 1, 1})});
    Paint(texture, x, y, side, layers);
}

void DrawRays(engine::Texture& texture, int x, int y, int side) {
    constexpr int kRays = 12;
    constexpr float kPi = 3.14159265f;
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            float u = (i + 0.5f) / side * 2 - 1, v = (j + 0.5f) / side * 2 - 1;
            float r = std::sqrt(u * u + v * v);
            // Runs from 0 to 12 round the circle. The jump of atan2 at the left falls on a whole
            // number, midway between two rays, so no seam shows.
            float turn = (std::atan2(v, u) / (2 * kPi) + 0.5f) * kRays;
            float within = std::abs(turn - std::floor(turn) - 0.5f) * 2;  // 0 mid-ray, 1 between
            float ray = std::clamp((0.55f - within) * 6, 0.0f, 1.0f);
            float fade = std::clamp(1 - r, 0.0f, 1.0f);
            // A glow without rays is added to the rays and fades faster than they do. Halfway out
            // in mid-ray, fade is 0.5 and the alpha 0.25 + 0.03 = 0.28; from the inscribed circle
            // outwards it is 0.
            texture.SetPixel(x + i, y + j,
                             {1, 1, 1, ray * fade * fade + 0.25f * fade * fade * fade});
        }
}

void DrawCoin(engine::Texture& texture, int x, int y, int side) {
    const engine::Color gold{1.0f, 0.78f, 0.18f, 1}, rim{0.84f, 0.55f, 0.08f, 1},
        shine{1.0f, 0.93f, 0.55f, 1};
    ForEachTexel(texture, x, y, side, [&](float d, float up) {
        if (d > 0.82f) return rim;
        if (d > 0.62f && d < 0.70f) return rim;  // the struck ring
        // Lighter towards the top, as if lit from above.
        return engine::Color::Lerp(gold, shine, std::clamp(up * 0.8f, 0.0f, 1.0f));
    });
}

void DrawSpot(engine::Texture& texture, int x, int y, int side) {
    ForEachTexel(texture, x, y, side, [](float d, float) {
        float falloff = std::clamp(1 - d, 0.0f, 1.0f);
        return engine::Color{1, 1, 1, falloff * falloff};
    });
}

void DrawDisc(engine::Texture& texture, int x, int y, int side) {
    // The shade is white everywhere; the round outline comes from the coverage in ForEachTexel
    // alone.
    ForEachTexel(texture, x, y, side, [](float, float) { return engine::Color::white(); });
}

// Needs the texture's pixel bytes still in memory, as it reads the alpha of each texel. A wholly
// clear square gives a small positive number, not 0, because the bilinear reach is still added:
// 0.022 for a side of 128.
float RoundReach(const engine::Texture& texture) {
    int side = texture.width();
    if (side <= 0 || texture.height() != side) return 0;
    float half = static_cast<float>(side) * 0.5f, farthest = 0;
    const std::vector<std::uint8_t>& pixels = texture.pixels();
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
            if (pixels[(static_cast<std::size_t>(j) * side + i) * 4 + 3] > 0)
                farthest = std::max(farthest, std::hypot(i + 0.5f - half, j + 0.5f - half));
    // A bilinear read takes in texels up to one away along each axis.
    return (farthest + std::sqrt(2.0f)) / half;
}

}  // namespace render
