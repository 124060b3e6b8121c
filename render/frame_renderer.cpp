#include "render/frame_renderer.h"

#include <algorithm>
#include <cstdio>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/debug/debug_draw.h"
#include "engine/graphics/material.h"
#include "engine/ui/ui_draw_list.h"
#include "render/camera_view.h"
#include "render/font_atlas.h"
#include "render/scene_draw_list.h"
#include "render/ui_mesh_builder.h"
#include "render/world_sprites.h"

namespace render {
namespace {

constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform mat3 u_normalMatrix;
out vec3 v_normal;
out vec2 v_uv;
void main() {
    v_normal = u_normalMatrix * a_normal;
    v_uv = a_uv;
    gl_Position = u_viewProjection * u_model * vec4(a_position, 1.0);
}
)";

constexpr const char* kMeshFragment = R"(#version 300 es
precision mediump float;
in vec3 v_normal;
in vec2 v_uv;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform vec3 u_emission;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
out vec4 o_color;
void main() {
    vec4 base = texture(u_texture, v_uv) * u_color;
    float diffuse = max(dot(normalize(v_normal), u_toLight), 0.0);
    o_color = vec4(base.rgb * (u_ambient + u_lightColor * diffuse) + u_emission, base.a);
}
)";

constexpr const char* kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_matrix;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_matrix * vec4(a_position, 1.0);
}
)";

constexpr const char* kSpriteFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

// A soft sky, a light from above and behind the usual camera, and enough ambient light
// that shaded sides keep their colour.
constexpr float kSky[] = {0.64f, 0.80f, 0.94f};
const glm::vec3 kToLight = glm::normalize(glm::vec3(0.35f, 0.85f, -0.4f));
constexpr glm::vec3 kLightColor{0.62f, 0.60f, 0.56f};
constexpr glm::vec3 kAmbient{0.46f, 0.46f, 0.50f};
// How often GPU copies of dead meshes and textures are freed and GL errors looked for.
constexpr int kCollectEveryFrames = 120;

struct MeshPass {
    const GpuResources::GpuMesh* gpu;
    const glm::mat4* model;
    const engine::Material* material;  // null: missing
    float depth;
};

}  // namespace

FrameRenderer::FrameRenderer(const GlApi& gl) : gl_(gl), resources_(gl) {}

FrameRenderer::~FrameRenderer() {
    if (spriteArray_) gl_.DeleteVertexArrays(1, &spriteArray_);
    if (spriteBuffer_) gl_.DeleteBuffers(1, &spriteBuffer_);
}

bool FrameRenderer::Init(GlFlavour flavour) {
    if (!meshShader_.Build(gl_, flavour, "mesh", kMeshVertex, kMeshFragment) ||
        !spriteShader_.Build(gl_, flavour, "sprite", kSpriteVertex, kSpriteFragment))
        return false;
    white_ = std::make_shared<engine::Texture>(1, 1, engine::Color::white());
    font_ = FontAtlas::Load(FontAtlas::kDefaultFont);
    if (!font_) font_ = FontAtlas::WithoutFont();

    gl_.GenVertexArrays(1, &spriteArray_);
    gl_.GenBuffers(1, &spriteBuffer_);
    gl_.BindVertexArray(spriteArray_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(SpriteVertex, position)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(SpriteVertex, uv)));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(SpriteVertex, color)));
    gl_.BindVertexArray(0);

    meshShader_.Use();
    gl_.Uniform1i(meshShader_.Uniform("u_texture"), 0);
    gl_.Uniform3fv(meshShader_.Uniform("u_toLight"), 1, glm::value_ptr(kToLight));
    gl_.Uniform3fv(meshShader_.Uniform("u_lightColor"), 1, glm::value_ptr(kLightColor));
    gl_.Uniform3fv(meshShader_.Uniform("u_ambient"), 1, glm::value_ptr(kAmbient));
    spriteShader_.Use();
    gl_.Uniform1i(spriteShader_.Uniform("u_texture"), 0);
    gl_.ActiveTexture(GL_TEXTURE0);
    return true;
}

void FrameRenderer::BindSpriteTexture(const std::shared_ptr<engine::Texture>& texture) {
    resources_.BindTexture(texture ? texture : font_->texture(), false);
}

void FrameRenderer::DrawSprites(const SpriteMesh& mesh, const glm::mat4& matrix, GLenum mode) {
    if (mesh.empty()) return;
    spriteShader_.Use();
    gl_.UniformMatrix4fv(spriteShader_.Uniform("u_matrix"), 1, GL_FALSE, glm::value_ptr(matrix));
    gl_.BindVertexArray(spriteArray_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    gl_.BufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(SpriteVertex)),
                   mesh.vertices().data(), GL_STREAM_DRAW);
    for (const SpriteBatch& batch : mesh.batches()) {
        BindSpriteTexture(batch.texture);
        gl_.DrawArrays(mode, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
    }
    gl_.BindVertexArray(0);
}

void FrameRenderer::DrawMeshes(const SceneDrawList& scene, const CameraView& camera,
                               const glm::mat4& viewProjection) {
    static const engine::Material kMissing("Missing", kMissingMaterialColor);
    std::vector<MeshPass> opaque, blended;
    for (const MeshDraw& draw : scene.meshes) {
        const GpuResources::GpuMesh& gpu = resources_.Mesh(draw.mesh);
        float depth = glm::dot(glm::vec3(draw.model[3]) - camera.position, camera.forward());
        for (const auto& slot : draw.materials) {
            const engine::Material* material = slot ? slot.get() : &kMissing;
            if (material->color.a <= 0) continue;
            (material->color.a < 1 ? blended : opaque)
                .push_back({&gpu, &draw.model, material, depth});
        }
    }
    std::stable_sort(blended.begin(), blended.end(),
                     [](const MeshPass& a, const MeshPass& b) { return a.depth > b.depth; });

    meshShader_.Use();
    gl_.UniformMatrix4fv(meshShader_.Uniform("u_viewProjection"), 1, GL_FALSE,
                         glm::value_ptr(viewProjection));
    GLint model = meshShader_.Uniform("u_model"), normal = meshShader_.Uniform("u_normalMatrix"),
          color = meshShader_.Uniform("u_color"), emission = meshShader_.Uniform("u_emission");
    auto draw = [&](const MeshPass& pass) {
        glm::mat3 linear(*pass.model);
        float determinant = glm::determinant(linear);
        if (determinant == 0) return;  // scaled flat: nothing to see
        // A mirroring scale turns the winding over.
        gl_.FrontFace(determinant > 0 ? GL_CW : GL_CCW);
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
        gl_.UniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(*pass.model));
        gl_.UniformMatrix3fv(normal, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        const engine::Material& m = *pass.material;
        gl_.Uniform4fv(color, 1, glm::value_ptr(ToVec4(m.color)));
        glm::vec3 glow(m.emissionColor.r, m.emissionColor.g, m.emissionColor.b);
        gl_.Uniform3fv(emission, 1, glm::value_ptr(glow));
        resources_.BindTexture(m.mainTexture ? m.mainTexture : white_, true);
        gl_.BindVertexArray(pass.gpu->vertexArray);
        gl_.DrawElements(GL_TRIANGLES, pass.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++counts_.meshes;
    };
    gl_.Enable(GL_CULL_FACE);
    gl_.CullFace(GL_BACK);
    gl_.Disable(GL_BLEND);
    gl_.DepthMask(GL_TRUE);
    for (const MeshPass& pass : opaque) draw(pass);
    gl_.Enable(GL_BLEND);
    gl_.DepthMask(GL_FALSE);
    for (const MeshPass& pass : blended) draw(pass);
    gl_.BindVertexArray(0);
    gl_.FrontFace(GL_CW);
    gl_.Disable(GL_CULL_FACE);
}

void FrameRenderer::Draw(engine::World& world, int width, int height) {
    counts_ = Counts{};
    width = std::max(width, 1);
    height = std::max(height, 1);
    gl_.Viewport(0, 0, width, height);
    gl_.ClearColor(kSky[0], kSky[1], kSky[2], 1);
    gl_.DepthMask(GL_TRUE);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.ActiveTexture(GL_TEXTURE0);

    CameraView camera = camera_ ? *camera_ : CameraView::Choose(world);
    glm::mat4 viewProjection =
        camera.Projection(static_cast<float>(width) / static_cast<float>(height)) * camera.View();
    SceneDrawList scene = CollectScene(world);

    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LEQUAL);
    DrawMeshes(scene, camera, viewProjection);

    // Flat things of the scene: tested against the depth, leaving it as it is.
    gl_.Enable(GL_BLEND);
    gl_.DepthMask(GL_FALSE);
    scratch_.Clear();
    for (const WorldTextDraw& text : scene.texts) AddWorldText(text, *font_, scratch_);
    AddParticles(scene.particles, camera, *font_, scratch_);
    counts_.particles = static_cast<int>(scene.particles.size());
    lines_.Clear();
    AddDebugShapes(*font_, lines_, scratch_);
    DrawSprites(scratch_, viewProjection, GL_TRIANGLES);
    DrawSprites(lines_, viewProjection, GL_LINES);
    engine::DebugDraw::Clear();

    // The UI over everything, in pixels from the bottom-left.
    gl_.Disable(GL_DEPTH_TEST);
    scratch_.Clear();
    BuildUiMesh(engine::CollectUiDrawList(world), *font_, sprites_, scratch_);
    counts_.uiVertices = static_cast<int>(scratch_.vertices().size());
    DrawSprites(scratch_,
                glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height)),
                GL_TRIANGLES);
    gl_.DepthMask(GL_TRUE);

    if (++frames_ % kCollectEveryFrames == 1) {
        resources_.Collect();
        // Now and then, not every frame: asking may make the driver wait for the GPU.
        if (GLenum error = gl_.GetError(); error != GL_NO_ERROR && !errorReported_) {
            errorReported_ = true;
            char code[16];
            std::snprintf(code, sizeof code, "0x%04X", error);
            engine::Log::Warning(std::string("drawing raised GL error ") + code +
                                 "; later ones are not reported");
        }
    }
}

}  // namespace render
