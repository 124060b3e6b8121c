#pragma once
// The GLSL of the flat things' shaders (sprites, UI shapes and their shadows, colour alone),
// each a whole source with its version line first.
#include <string>

namespace render {

struct ShaderText {
    std::string vertex, fragment;
};

// Letters, pictures and particles: texture times colour.
ShaderText SpriteShaderText();
// A rounded shape's face measured by distance: smooth edge, rim and gradient.
ShaderText ShapeShaderText();
// A rounded shape's soft shadow.
ShaderText ShadowShaderText();
// Colour alone: the cheapest pixel there is (plain rectangles, the insides of shapes, the sky).
ShaderText ColorShaderText();

}  // namespace render
