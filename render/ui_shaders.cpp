#include "render/ui_shaders.h"

namespace render {
namespace {

constexpr const char* kVersion = "#version 300 es\n";

// Texture times colour (letters, pictures, particles), or with FLAT colour alone.
constexpr const char* kSpriteVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 a_color;
uniform mat4 u_matrix;
out vec4 v_color;
#ifndef FLAT
layout(location = 1) in vec2 a_uv;
out vec2 v_uv;
#endif
void main() {
    v_color = a_color;
#ifndef FLAT
    v_uv = a_uv;
#endif
    gl_Position = u_matrix * vec4(a_position, 1.0);
}
)";

constexpr const char* kSpriteFragment = R"(
precision mediump float;
in vec4 v_color;
out vec4 o_color;
#ifdef FLAT
void main() {
    o_color = v_color;
}
#else
in vec2 v_uv;
uniform sampler2D u_texture;
void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
#endif
)";

// Shapes and shadows: the point from the box's centre and its half size, and the style
// (radius, rim width or blur, units per pixel, gradient). A shadow needs neither the rim
// nor the last two, and it is large and common, so it interpolates less.
constexpr const char* kShapeVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_shape;
layout(location = 4) in vec4 a_style;
uniform mat4 u_matrix;
out vec4 v_color;
out vec4 v_shape;
#ifdef SHADOW
out vec2 v_style;
#else
layout(location = 5) in vec4 a_rim;
out vec4 v_style;
out vec4 v_rim;
#endif
void main() {
    v_color = a_color;
    v_shape = a_shape;
#ifdef SHADOW
    v_style = a_style.xy;
#else
    v_style = a_style;
    v_rim = a_rim;
#endif
    gl_Position = u_matrix * vec4(a_position, 1.0);
}
)";

// Distance to a rounded box's edge, negative inside (the slice tests measure the same).
constexpr const char* kRoundedBox = R"(
precision mediump float;
float RoundedBox(vec2 p, vec2 half_size, float radius) {
    vec2 q = abs(p) - half_size + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
)";

// A smooth edge one pixel wide, a rim, a gentle top-to-bottom gradient.
constexpr const char* kShapeFragment = R"(
in vec4 v_color;
in vec4 v_shape;
in vec4 v_style;
in vec4 v_rim;
out vec4 o_color;
void main() {
    float d = RoundedBox(v_shape.xy, v_shape.zw, v_style.x);
    float pixel = v_style.z;
    float cover = clamp(0.5 - d / pixel, 0.0, 1.0);
    float up = clamp(v_shape.y / max(v_shape.w, 1e-3), -1.0, 1.0);
    vec3 face = v_color.rgb * (1.0 + v_style.w * up);
    float inner = clamp(0.5 - (d + v_style.y) / pixel, 0.0, 1.0);
    vec3 color = mix(v_rim.rgb, face, v_style.y > 0.0 ? mix(1.0 - v_rim.a, 1.0, inner) : 1.0);
    o_color = vec4(color, v_color.a * cover);
}
)";

// The colour faded by the distance to the box, over `blur` either side of its edge.
constexpr const char* kShadowFragment = R"(
in vec4 v_color;
in vec4 v_shape;
in vec2 v_style;
out vec4 o_color;
void main() {
    float d = RoundedBox(v_shape.xy, v_shape.zw, v_style.x);
    float blur = max(v_style.y, 1e-3);
    float a = 1.0 - smoothstep(-blur, blur, d);
    o_color = vec4(v_color.rgb, v_color.a * a * a);
}
)";

std::string Source(const char* a, const char* b = "") {
    return std::string(kVersion) + a + b;
}

}  // namespace

ShaderText SpriteShaderText() {
    return {Source(kSpriteVertex), Source(kSpriteFragment)};
}

ShaderText ShapeShaderText() {
    return {Source(kShapeVertex), Source(kRoundedBox, kShapeFragment)};
}

ShaderText ShadowShaderText() {
    return {Source("#define SHADOW 1\n", kShapeVertex), Source(kRoundedBox, kShadowFragment)};
}

ShaderText ColorShaderText() {
    constexpr const char* kFlat = "#define FLAT 1\n";
    return {Source(kFlat, kSpriteVertex), Source(kFlat, kSpriteFragment)};
}

}  // namespace render
