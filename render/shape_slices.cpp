#include "render/shape_slices.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace render {
namespace {

// Lines across one axis: the bounds, `band` in from the box's sides, and where the corners'
// rounding ends (never less than `band` in).
std::array<float, 6> Lines(float boundsFrom, float from, float to, float boundsTo, float band,
                           float rounding) {
    return {boundsFrom, from + band, from + rounding, to - rounding, to - band, boundsTo};
}

}  // namespace

std::vector<BoxCell> SliceRoundedBox(const engine::UiRect& box, float radius, float band,
                                     engine::Vector2 boundsMin, engine::Vector2 boundsMax) {
    float rounding = std::max(radius, band);
    bool roomy = band >= 0 && rounding * 2 <= std::min(box.width, box.height) &&
                 boundsMin.x <= box.xMin() + band && boundsMin.y <= box.yMin() + band &&
                 boundsMax.x >= box.xMax() - band && boundsMax.y >= box.yMax() - band;
    if (!roomy) return {{boundsMin, boundsMax, false}};
    std::array<float, 6> xs = Lines(boundsMin.x, box.xMin(), box.xMax(), boundsMax.x, band, rounding);
    std::array<float, 6> ys = Lines(boundsMin.y, box.yMin(), box.yMax(), boundsMax.y, band, rounding);
    std::vector<BoxCell> cells;
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            // A cross: the middle column and row, short of the outer ring; the four cells
            // between them are where the corners round off.
            bool inner = i >= 1 && i <= 3 && j >= 1 && j <= 3;
            bool inside = inner && (i == 2 || j == 2);
            cells.push_back({{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, inside});
        }
    return cells;
}

float RoundedBoxDistance(engine::Vector2 p, engine::Vector2 half, float radius) {
    float qx = std::abs(p.x) - half.x + radius, qy = std::abs(p.y) - half.y + radius;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace render
