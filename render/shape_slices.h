#pragma once
// A rounded box cut into cells, so the distance field is worked out only where it decides
// a pixel: along the edge and round the corners. The inside cells are the face's colour alone
// (and, under an opaque face, hide its shadow), which costs a software rasterizer far less.
#include <vector>

#include "engine/ui/ui_rect.h"

namespace render {

struct BoxCell {
    // Corners kept as given, so neighbours share their edge to the bit.
    engine::Vector2 min, max;
    bool inside = false;  // every point at least `band` inside the rounded box
    // Where a corner rounds off: the cell's corner towards the box's middle is the centre
    // of the rounding, and the quarter disc about it reaching the cell's sides is inside.
    bool rounded = false;
    engine::Vector2 centre{0, 0};
};

// The cells covering `bounds` (the box itself, or a larger area round it such as its
// shadow's) for a box with this corner `radius`; `band` is how far in from the box's edge
// the distance field still matters (rim, smoothing). Cells of no area are left out; a box
// too small for an inside is one cell. The edge cells come first, then the inside ones.
std::vector<BoxCell> SliceRoundedBox(const engine::UiRect& box, float radius, float band,
                                     engine::Vector2 boundsMin, engine::Vector2 boundsMax);

// Triangles (three points each) of a cell: a rounded one as the quarter disc about its
// centre (an inscribed fan, inside) and the rest towards the box's corner (edge); any other
// cell as its two triangles, in `inside` or `edge` by its kind.
void CellTriangles(const BoxCell& cell, std::vector<engine::Vector2>& inside,
                   std::vector<engine::Vector2>& edge);

}  // namespace render
