#pragma once
// The UI draw list turned into screen-space triangles: images as tinted quads (or the
// part their fill shows), rounded shapes with their shadows, texts laid out letter by
// letter, in the list's order.
#include <glm/vec4.hpp>
#include <vector>

#include "engine/ui/ui_draw_list.h"
#include "render/glyph_source.h"
#include "render/sprite_library.h"
#include "render/sprite_mesh.h"

namespace render {

// Positions are screen pixels from the bottom-left, y up. The images of `pressed` (the
// object holding the pointer's press) are drawn pressed.
// The colour `item`'s image is drawn in: darker while `pressed` holds it, dimmed and
// see-through when a button that takes no clicks. Clear for an item with no image.
glm::vec4 DrawnImageColor(const engine::UiDrawItem& item,
                          const engine::GameObject* pressed = nullptr);

void BuildUiMesh(const std::vector<engine::UiDrawItem>& items, const GlyphSource& font,
                 SpriteLibrary& sprites, SpriteMesh& out,
                 const engine::GameObject* pressed = nullptr);

}  // namespace render
