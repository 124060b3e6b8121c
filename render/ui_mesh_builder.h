#pragma once
// The UI draw list turned into screen-space triangles: images as tinted quads (or the
// part their fill shows), rounded shapes with their shadows, texts laid out letter by
// letter, in the list's order.
#include <vector>

#include "engine/ui/ui_draw_list.h"
#include "render/glyph_source.h"
#include "render/sprite_library.h"
#include "render/sprite_mesh.h"

namespace render {

// Positions are screen pixels from the bottom-left, y up. The images of `pressed` (the
// object holding the pointer's press) are drawn pressed.
void BuildUiMesh(const std::vector<engine::UiDrawItem>& items, const GlyphSource& font,
                 SpriteLibrary& sprites, SpriteMesh& out,
                 const engine::GameObject* pressed = nullptr);

}  // namespace render
