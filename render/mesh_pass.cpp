/*
 * Turns a scene's draw list into GL calls with three programs: plain meshes, textured meshes and
 * bare colour. Init must succeed before anything is drawn, since it builds the programs and loads
 * the light and fog colours, which Draw does not send again. Draw gathers and sorts the visible
 * meshes, then changes the depth, blend and cull state step by step, each step building on what
 * the last one left set. The sky and the shadows are made on the CPU in one shared scratch list
 * and go out through DrawColored.
 */
#include "render/mesh_pass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>
#include <string>

#include "engine/graphics/material.h"
#include "render/frustum.h"
#include "render/shadow_placement.h"
#include "render/ui_shaders.h"

namespace render {
namespace {

// The mesh shaders' vertex stage; PLAIN (no texture to multiply) folds everything into the
// colour, so a pixel interpolates one value.
constexpr const char* kMeshVertexVersion = "#version 300 es\n";
// Holds no #version, which must come before everything else: Build puts that line and the optional
// PLAIN define in front. At full fog the lit part is 0 and only the fog colour is left, while
// alpha is untouched. With fog from 50 to 100, u_fog is (50, 0.02) and a vertex 75 away is half
// hazed.
constexpr const char* kMeshVertexBody = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform mat3 u_normalMatrix;
uniform vec4 u_color;
uniform vec3 u_emission;
uniform float u_glossiness;
uniform vec3 u_eye;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
uniform vec3 u_fogColor;
uniform vec2 u_fog;        // start, 1 / (end - start)
uniform vec2 u_highlight;  // strength, power
out vec4 v_color;
#ifndef PLAIN
out vec3 v_add;
out vec2 v_uv;
#endif
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    vec3 n = normalize(u_normalMatrix * a_normal);
    vec3 toEye = u_eye - world.xyz;
    float distance = length(toEye);
    vec3 view = toEye / max(distance, 1e-4);
    float diffuse = max(dot(n, u_toLight), 0.0);
    vec3 ambient = mix(u_groundAmbient, u_skyAmbient, n.y * 0.5 + 0.5);
    float glance = max(dot(n, normalize(u_toLight + view)), 0.0);
    float highlight = u_glossiness * u_highlight.x * pow(glance, u_highlight.y);
    float fog = clamp((distance - u_fog.x) * u_fog.y, 0.0, 1.0);
    vec4 base = u_color * a_color;
    vec3 lit = base.rgb * (ambient + u_lightColor * diffuse) * (1.0 - fog);
    vec3 add = (u_emission + u_lightColor * highlight) * (1.0 - fog) + u_fogColor * fog;
#ifdef PLAIN
    v_color = vec4(lit + add, base.a);
#else
    v_color = vec4(lit, base.a);
    v_add = add;
    v_uv = a_uv;
#endif
    gl_Position = u_viewProjection * world;
}
)";

constexpr const char* kPlainFragment = R"(#version 300 es
precision mediump float;
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = v_color;
}
)";

// The texture multiplies the lit part alone. Emission, highlight and fog are added afterwards, so
// a black texel still glows and still hazes over.
constexpr const char* kTexturedFragment = R"(#version 300 es
precision mediump float;
in vec4 v_color;
in vec3 v_add;
in vec2 v_uv;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    vec4 t = texture(u_texture, v_uv);
    o_color = vec4(t.rgb * v_color.rgb + v_add, t.a * v_color.a);
}
)";

// Rows of the sky's gradient across the screen: enough that the bend at the horizon shows.
constexpr int kSkyRows = 16;
// Points round a shadow's rim; it fades from its middle to nothing there.
constexpr int kShadowRim = 14;
// Lifts a shadow off its surface along the normal, so the two do not tie in the depth test and
// flicker.
constexpr float kShadowLift = 0.03f;
const glm::vec3 kShadowColor{0.16f, 0.08f, 0.22f};

// Borrows its pointers from the draw list, the GPU copies and the materials, so all of them must
// stay in place until the pass is drawn. `depth` is measured along the camera's forward direction
// to the middle of the mesh's sphere.
struct Pass {
    const GpuResources::GpuMesh* gpu;
    const glm::mat4* model;
    const engine::Material* material;
    float depth;
};

// The same ramp as the vertex shader's fog, so a shadow fades at the rate of the ground under it.
// The floor on the span avoids a division by zero when start and end are equal.
float FogAt(float start, float end, float distance) {
    return std::clamp((distance - start) / std::max(end - start, 1e-3f), 0.0f, 1.0f);
}

}  // namespace

MeshPass::MeshPass(const GlApi& gl) : gl_(gl), stream_(gl) {}
MeshPass::~MeshPass() = default;

bool MeshPass::Shader::Build(const GlApi& gl, GlFlavour flavour, const char* name,
                             const char* fragment, bool plain, const SceneLook& look) {
    std::string vertex =
        std::string(kMeshVertexVersion) + (plain ? "#define PLAIN 1\n" : "") + kMeshVertexBody;
    if (!program.Build(gl, flavour, name, vertex, fragment)) return false;
    // Uniform values go to the program in use, so this must come before the calls below.
    program.Use();
    model = program.Uniform("u_model");
    normalMatrix = program.Uniform("u_normalMatrix");
    viewProjection = program.Uniform("u_viewProjection");
    color = program.Uniform("u_color");
    emission = program.Uniform("u_emission");
    glossiness = program.Uniform("u_glossiness");
    eye = program.Uniform("u_eye");
    // Unit 0 must therefore be the active one when Draw binds a material's texture.
    gl.Uniform1i(program.Uniform("u_texture"), 0);
    // The light, ambient, highlight and fog colours are copied from the look here, once. A later
    // change to those fields does not reach the shaders by itself; SetLight sends a new light
    // direction, and the fog distances are read again at each Draw.
    gl.Uniform3fv(program.Uniform("u_toLight"), 1, glm::value_ptr(look.toLight));
    gl.Uniform3fv(program.Uniform("u_lightColor"), 1, glm::value_ptr(look.lightColor));
    gl.Uniform3fv(program.Uniform("u_skyAmbient"), 1, glm::value_ptr(look.skyAmbient));
    gl.Uniform3fv(program.Uniform("u_groundAmbient"), 1, glm::value_ptr(look.groundAmbient));
    // Fog takes the horizon's colour, so distant meshes melt into the sky behind them.
    gl.Uniform3fv(program.Uniform("u_fogColor"), 1, glm::value_ptr(look.skyHorizon));
    fog = program.Uniform("u_fog");
    glm::vec2 highlight(look.highlight, look.highlightPower);
    gl.Uniform2fv(program.Uniform("u_highlight"), 1, glm::value_ptr(highlight));
    return true;
}

// Both mesh programs hold their own copy of the light, so both are set, and Init must have built
// them. The textured program is left in use; Draw selects its own program before its first mesh.
void MeshPass::SetLight(const glm::vec3& toLight) {
    for (const Shader* shader : {&plain_, &textured_}) {
        shader->program.Use();
        gl_.Uniform3fv(shader->program.Uniform("u_toLight"), 1, glm::value_ptr(toLight));
    }
}

// Stops at the first program that fails to build, leaving the stream without its Init.
bool MeshPass::Init(GlFlavour flavour) {
    ShaderText color = ColorShaderText();
    if (!plain_.Build(gl_, flavour, "mesh", kPlainFragment, true, look_) ||
        !textured_.Build(gl_, flavour, "textured mesh", kTexturedFragment, false, look_) ||
        !colored_.Build(gl_, flavour, "flat colour", color.vertex, color.fragment))
        return false;
    coloredMatrix_ = colored_.Uniform("u_matrix");

    stream_.Init();
    return true;
}

// Leaves the flat colour program in use, so a caller that remembers its current shader must forget
// it afterwards. The vertex array is unbound so that later buffer calls cannot alter it.
void MeshPass::DrawColored(const std::vector<SpriteVertex>& vertices, const glm::mat4& matrix) {
    if (vertices.empty()) return;
    colored_.Use();
    gl_.UniformMatrix4fv(coloredMatrix_, 1, GL_FALSE, glm::value_ptr(matrix));
    stream_.Upload(vertices);
    gl_.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    gl_.BindVertexArray(0);
}

void MeshPass::DrawSky(const CameraView& camera, float aspect) {
    // Straight in clip space at the far depth: only pixels nothing else covered take it.
    (void)aspect;
    // The field of view is vertical and in degrees. Colours are worked out along the screen's
    // middle column and spread across the row, which is why the aspect is not needed.
    float tanHalf = std::tan(glm::radians(camera.fieldOfView) / 2);
    glm::vec3 forward = camera.forward(), up = camera.up();
    // `y` runs from -1 at the bottom of the screen to 1 at the top. For a level camera with a 60
    // degree view, the top ray has y = 0.5, and 0.5 to the power 0.55 mixes in about 68% of the
    // top colour.
    auto colorAt = [&](float y) {
        glm::vec3 ray = glm::normalize(forward + up * (y * tanHalf));
        if (ray.y >= 0)
            return glm::vec4(glm::mix(look_.skyHorizon, look_.skyTop, std::pow(ray.y, 0.55f)), 1);
        // Below the horizon the deepest colour is reached at a ray y of -0.625 and holds from
        // there down.
        float fall = std::min(-ray.y * 1.6f, 1.0f);
        return glm::vec4(glm::mix(look_.skyHorizon, look_.skyDeep, std::pow(fall, 0.8f)), 1);
    };
    scratch_.clear();
    for (int row = 0; row < kSkyRows; ++row) {
        float y0 = -1 + 2 * static_cast<float>(row) / kSkyRows;
        float y1 = -1 + 2 * static_cast<float>(row + 1) / kSkyRows;
        // A row's upper colour is worked out at the same height as the next row's lower one, so
        // the bands join without a seam.
        glm::vec4 c0 = colorAt(y0), c1 = colorAt(y1);
        SpriteVertex a{{-1, y0, 1}, {}, c0}, b{{1, y0, 1}, {}, c0}, c{{1, y1, 1}, {}, c1},
            d{{-1, y1, 1}, {}, c1};
        scratch_.insert(scratch_.end(), {a, b, c, a, c, d});
    }
    DrawColored(scratch_, glm::mat4(1));
}

void MeshPass::DrawShadows(const SceneDrawList& scene, const CameraView& camera,
                           const glm::mat4& viewProjection, float fogStart, float fogEnd) {
    scratch_.clear();
    for (const ShadowDraw& shadow : PlaceShadows(scene)) {
        // Haze thins the shadow: opacity 0.5 halfway into the fog becomes 0.25.
        float opacity = shadow.opacity *
                        (1 - FogAt(fogStart, fogEnd, glm::distance(shadow.point, camera.position)));
        if (opacity <= 0.01f) continue;
        glm::vec3 n = shadow.normal;
        // The helper axis must not run along the normal, or the cross product would be near zero
        // and could not be normalised. For a normal straight up, x is taken, giving u = (0, 0, -1)
        // and v = (1, 0, 0). The normal must have length 1 for the rim to be round.
        glm::vec3 side = std::abs(n.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
        glm::vec3 u = glm::normalize(glm::cross(n, side)), v = glm::cross(u, n);
        glm::vec3 middle = shadow.point + n * kShadowLift;
        SpriteVertex centre{middle, {}, glm::vec4(kShadowColor, opacity)};
        auto rim = [&](int i) {
            float angle = 6.2831853f * static_cast<float>(i) / kShadowRim;
            glm::vec3 at = middle + (u * std::cos(angle) + v * std::sin(angle)) * shadow.radius;
            return SpriteVertex{at, {}, glm::vec4(kShadowColor, 0)};
        };
        // The last triangle's rim(14) is a full turn and meets rim(0) again, closing the disc.
        for (int i = 0; i < kShadowRim; ++i)
            scratch_.insert(scratch_.end(), {centre, rim(i), rim(i + 1)});
        ++counts_.shadows;
    }
    DrawColored(scratch_, viewProjection);
}

void MeshPass::Draw(const SceneDrawList& scene, const CameraView& camera, float aspect,
                    GpuResources& resources) {
    // Stands in for an empty material slot. It is static because passes keep its address.
    static const engine::Material kMissing("Missing", kMissingMaterialColor);
    counts_ = Counts{};
    glm::mat4 viewProjection = camera.Projection(aspect) * camera.View();
    Frustum frustum(viewProjection);
    glm::vec3 eye = camera.position, forward = camera.forward();
    // A map seen from above has no air between it and the eye.
    bool hazy = camera.orthographicHeight <= 0;
    // With no haze, the far end also lifts the distance limit in the culling below.
    float fogStart = hazy ? look_.fogStart : 1e6f, fogEnd = hazy ? look_.fogEnd : 2e6f;

    // 1. What can be seen, near first so hidden pixels are rejected before they are shaded.
    std::vector<Pass> opaque, blended;
    for (const MeshDraw& draw : scene.meshes) {
        Sphere sphere = PlacedSphere(draw.mesh->bounds(), draw.model);
        // A sphere wholly past the fog's end would show nothing but fog colour: with the end at
        // 100 and radius 5, one centred 106 away is left out and one at 104 stays. Testing before
        // resources.Mesh means a mesh out of sight is not asked for on the GPU.
        if (!frustum.MaySee(sphere) || glm::distance(sphere.center, eye) - sphere.radius > fogEnd) {
            ++counts_.culled;
            continue;
        }
        const GpuResources::GpuMesh& gpu = resources.Mesh(draw.mesh);
        float depth = glm::dot(sphere.center - eye, forward);
        // Each material draws the whole mesh again: of the opaque ones only the last shows.
        const engine::Material* lastOpaque = nullptr;
        for (const auto& slot : draw.materials) {
            const engine::Material* material = slot ? slot.get() : &kMissing;
            // The material colour's alpha alone picks the list; a texture's own alpha does not
            // make a mesh blend. Alphas of 1, 0.5 and 1 give one blended pass and one opaque pass,
            // from the third slot.
            if (material->color.a <= 0) continue;
            if (material->color.a < 1)
                blended.push_back({&gpu, &draw.model, material, depth});
            else
                lastOpaque = material;
        }
        if (lastOpaque) opaque.push_back({&gpu, &draw.model, lastOpaque, depth});
    }
    std::stable_sort(opaque.begin(), opaque.end(),
                     [](const Pass& a, const Pass& b) { return a.depth < b.depth; });
    // Farthest first, as blending needs what lies behind to be there already. The stable sort
    // keeps one mesh's see-through materials, which share a depth, in slot order.
    std::stable_sort(blended.begin(), blended.end(),
                     [](const Pass& a, const Pass& b) { return a.depth > b.depth; });

    // 2. The meshes, lit per vertex.
    const Shader* current = nullptr;
    // Uniforms shared by the frame are sent when the program changes; those of the mesh and
    // material are sent for each pass. A zero determinant must return before the inverse below,
    // which divides by it.
    auto draw = [&](const Pass& pass) {
        glm::mat3 linear(*pass.model);
        float determinant = glm::determinant(linear);
        if (determinant == 0) return;  // scaled flat: nothing to see
        const engine::Material& m = *pass.material;
        const Shader& shader = m.mainTexture ? textured_ : plain_;
        if (&shader != current) {
            current = &shader;
            shader.program.Use();
            gl_.UniformMatrix4fv(shader.viewProjection, 1, GL_FALSE,
                                 glm::value_ptr(viewProjection));
            gl_.Uniform3fv(shader.eye, 1, glm::value_ptr(eye));
            glm::vec2 fog(fogStart, 1 / std::max(fogEnd - fogStart, 1e-3f));
            gl_.Uniform2fv(shader.fog, 1, glm::value_ptr(fog));
        }
        // A mirroring scale turns the winding over.
        gl_.FrontFace(determinant > 0 ? GL_CW : GL_CCW);
        // The inverse transpose keeps normals square to their surface under uneven scale: scaling
        // x by 2 halves a normal's x. The shader normalises the result.
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
        gl_.UniformMatrix4fv(shader.model, 1, GL_FALSE, glm::value_ptr(*pass.model));
        gl_.UniformMatrix3fv(shader.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        gl_.Uniform4fv(shader.color, 1, glm::value_ptr(ToVec4(m.color)));
        glm::vec3 glow(m.emissionColor.r, m.emissionColor.g, m.emissionColor.b);
        gl_.Uniform3fv(shader.emission, 1, glm::value_ptr(glow));
        gl_.Uniform1f(shader.glossiness, m.GetFloat(engine::Material::kGlossiness));
        if (m.mainTexture) resources.BindTexture(m.mainTexture, true);
        gl_.BindVertexArray(pass.gpu->vertexArray);
        gl_.DrawElements(GL_TRIANGLES, pass.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++counts_.meshes;
        counts_.triangles += pass.gpu->indexCount / 3;
    };
    gl_.Enable(GL_DEPTH_TEST);
    // The sky is drawn at depth 1 exactly, so against a buffer cleared to 1 a strict GL_LESS would
    // reject it.
    gl_.DepthFunc(GL_LEQUAL);
    gl_.Enable(GL_CULL_FACE);
    gl_.CullFace(GL_BACK);
    gl_.Disable(GL_BLEND);
    gl_.DepthMask(GL_TRUE);
    for (const Pass& pass : opaque) draw(pass);
    gl_.BindVertexArray(0);
    // The last mesh may have been a mirrored one, so the winding is put back. Culling goes off
    // because the sky's triangles run counter-clockwise on screen and would count as back faces.
    gl_.FrontFace(GL_CW);
    gl_.Disable(GL_CULL_FACE);

    // 3. The sky behind it all, 4. the shadows on the ground, 5. the see-through meshes.
    gl_.DepthMask(GL_FALSE);
    // Depth writes are off from here on, so sky, shadows and see-through meshes are tested against
    // the opaque ones but never hide each other.
    if (look_.sky) DrawSky(camera, aspect);
    // No blend function is set in this pass; the one already in force applies.
    gl_.Enable(GL_BLEND);
    DrawShadows(scene, camera, viewProjection, fogStart, fogEnd);
    // The sky and shadows may have switched programs, so the first see-through mesh must select
    // its shader and send the frame's uniforms again.
    current = nullptr;
    gl_.Enable(GL_CULL_FACE);
    for (const Pass& pass : blended) draw(pass);
    gl_.BindVertexArray(0);
    gl_.FrontFace(GL_CW);
    // On return the depth test and blending are still on and depth writes still off; a depth clear
    // does nothing until writes are turned on again.
    gl_.Disable(GL_CULL_FACE);
}

}  // namespace render
