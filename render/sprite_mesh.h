#pragma once
// Textured, coloured triangles (or lines) built on the CPU each frame and drawn in batches,
// one batch for each run of triangles sharing a texture.
#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/graphics/color.h"
#include "engine/graphics/texture.h"
#include "engine/ui/ui_rect.h"

namespace render {

// How the shader draws a vertex's triangle: texture times colour, a shape's edge or its
// shadow by distance, or colour alone (blended, or written over what is there when opaque).
enum class SpriteMode : int { Plain = 0, Shape = 1, Shadow = 2, Flat = 3, Solid = 4 };

struct SpriteVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
    // Shapes only: the point from the shape's centre and its half size (shape units), ...
    glm::vec4 shape{0};
    // ... its corner radius, rim width (shadow: blur), shape units per pixel and gradient,
    glm::vec4 style{0};
    // ... and the rim's colour.
    glm::vec4 rim{0};
    float mode = 0;  // a SpriteMode
};

struct SpriteBatch {
    std::shared_ptr<engine::Texture> texture;  // null: the font atlas
    std::size_t first = 0;
    std::size_t count = 0;
    // Drawn by the shader each vertex's mode names (shapes, their shadows, flat colour);
    // the others are texture times colour.
    bool shaped = false;
    // Every picture of the batch is drawn at least as large as its texels, so the texture's
    // mipmaps would never be read.
    bool magnified = false;
};

inline glm::vec4 ToVec4(const engine::Color& c) {
    return {c.r, c.g, c.b, c.a};
}

class SpriteMesh {
  public:
    // What follows is drawn with `texture` (null: the font atlas), as shapes or not,
    // magnified or not (see SpriteBatch).
    void UseTexture(const std::shared_ptr<engine::Texture>& texture, bool shaped = false,
                    bool magnified = false);
    void Add(const SpriteVertex& vertex);
    // Corners counter-clockwise from the lower left, with the matching corners of `uv`.
    void AddQuad(const std::array<glm::vec3, 4>& corners, const engine::UiRect& uv,
                 const glm::vec4& color);

    const std::vector<SpriteVertex>& vertices() const { return vertices_; }
    // Batches with at least one vertex, in drawing order.
    std::vector<SpriteBatch> batches() const;
    bool empty() const { return vertices_.empty(); }
    void Clear();

  private:
    std::vector<SpriteVertex> vertices_;
    std::vector<SpriteBatch> batches_;
};

}  // namespace render
