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
            BoxCell cell{{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, inside};
            if (inner && !inside) {
                cell.rounded = true;
                cell.centre = {i == 1 ? cell.max.x : cell.min.x, j == 1 ? cell.max.y : cell.min.y};
            }
            cells.push_back(cell);
        }
    // Cells do not overlap, so their order is free: each kind together is one draw.
    std::stable_partition(cells.begin(), cells.end(), [](const BoxCell& c) { return !c.inside; });
    return cells;
}

void CellTriangles(const BoxCell& cell, std::vector<engine::Vector2>& inside,
                   std::vector<engine::Vector2>& edge) {
    engine::Vector2 a = cell.min, b{cell.max.x, cell.min.y}, c = cell.max, d{cell.min.x, cell.max.y};
    if (!cell.rounded) {
        std::vector<engine::Vector2>& out = cell.inside ? inside : edge;
        out.insert(out.end(), {a, b, c, a, c, d});
        return;
    }
    // The cell is square, its side the rounding's radius less the band: the arc from the
    // cell's corner on one side to the one on the other, about `centre`.
    constexpr int kSegments = 6;
    constexpr float kQuarter = 1.57079633f;
    engine::Vector2 outer{cell.centre.x == cell.min.x ? cell.max.x : cell.min.x,
                          cell.centre.y == cell.min.y ? cell.max.y : cell.min.y};
    engine::Vector2 along{outer.x - cell.centre.x, 0}, across{0, outer.y - cell.centre.y};
    auto arc = [&](int k) {
        // The ends are the cell's corners themselves, so the neighbours' edges match.
        if (k == 0) return cell.centre + along;
        if (k == kSegments) return cell.centre + across;
        float angle = kQuarter * static_cast<float>(k) / kSegments;
        return cell.centre + along * std::cos(angle) + across * std::sin(angle);
    };
    for (int k = 0; k < kSegments; ++k) {
        engine::Vector2 from = arc(k), to = arc(k + 1);
        inside.insert(inside.end(), {cell.centre, from, to});
        edge.insert(edge.end(), {outer, from, to});
    }
}

}  // namespace render
