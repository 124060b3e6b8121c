#pragma once
// The scene's flat things as triangles in world space: text meshes, particles facing the
// camera, and the debug shapes.
#include <vector>

#include "render/camera_view.h"
#include "render/glyph_source.h"
#include "render/scene_draw_list.h"
#include "render/sprite_mesh.h"
#include "render/texel_scale.h"

namespace render {

// Flat in the object's x-y plane, readable from its -z side (a camera looking along +z);
// one line is `fontSize` local units high. Given where it lands on the screen and the
// atlas's size in texels, a text drawn larger than its letters' texels is marked magnified.
void AddWorldText(const WorldTextDraw& text, const GlyphSource& font, SpriteMesh& out,
                  const ScreenMapping* screen = nullptr, glm::vec2 atlasTexels = {0, 0});

// Farthest first, so blending composes.
void AddParticles(const std::vector<ParticleDraw>& particles, const CameraView& camera,
                  const GlyphSource& font, SpriteMesh& out);

// Debug lines as vertex pairs (drawn as lines); debug meshes as triangles in `triangles`.
void AddDebugShapes(const GlyphSource& font, SpriteMesh& lines, SpriteMesh& triangles);

}  // namespace render
