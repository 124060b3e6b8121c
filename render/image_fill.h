#pragma once
// The part of an image's rectangle a fill shows, as triangles.
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"

namespace render {

struct FillShape {
    // Three corners a triangle, in the rectangle's units.
    std::vector<engine::Vector2> points;
    // The same corners as 0..1 across the rectangle, to place a sprite's texels.
    std::vector<engine::Vector2> unit;
};

// `amount` is taken in 0..1. Radial fills turn about the centre (360), an edge's middle
// (180) or a corner (90), starting at the origin's side and sweeping clockwise or not.
FillShape ImageFillShape(const engine::UiRect& rect, engine::FillMethod method, int origin,
                         float amount, bool clockwise);

// A picture clear beyond `reach` from its middle (1: the middle of a side): a polygon round
// that circle, no larger than the rectangle, as a fan of triangles. Empty when `reach`
// leaves no corner clear.
FillShape RoundFillShape(const engine::UiRect& rect, float reach);

// Area of a shape's triangles.
float FillArea(const FillShape& shape);

}  // namespace render
