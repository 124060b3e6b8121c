#pragma once
// Patterns drawn in code, so costumes and tiles need no image files.
#include <memory>

#include "engine/graphics/texture.h"

namespace engine {

enum class PatternDirection { Horizontal, Vertical, Diagonal };

class ProceduralTexture {
  public:
    static std::shared_ptr<Texture> Solid(int width, int height, const Color& color);
    // Bands `bandWidth` pixels wide: Vertical bands change along x, Horizontal along y.
    static std::shared_ptr<Texture> Stripes(
        int width, int height, const Color& first, const Color& second, int bandWidth,
        PatternDirection direction = PatternDirection::Vertical);
    // One round dot of `radius` pixels centred in every `cell` × `cell` square.
    static std::shared_ptr<Texture> Dots(int width, int height, const Color& background,
                                         const Color& dot, int cell, float radius);
    // A checkerboard of `cell` × `cell` squares, `first` at the bottom-left.
    static std::shared_ptr<Texture> Checks(int width, int height, const Color& first,
                                           const Color& second, int cell);
    // From `from` at the left (Horizontal) or bottom (Vertical) to `to` at the far edge.
    static std::shared_ptr<Texture> Gradient(
        int width, int height, const Color& from, const Color& to,
        PatternDirection direction = PatternDirection::Vertical);
};

}  // namespace engine
