#include "render/sprite_art.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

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

}  // namespace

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
    ForEachTexel(texture, x, y, side, [](float, float) { return engine::Color::white(); });
}

}  // namespace render
