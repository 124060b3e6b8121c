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

// How often GPU copies of dead meshes and textures are freed and GL errors looked for.
constexpr int kCollectEveryFrames = 120;

}  // namespace

FrameRenderer::FrameRenderer(const GlApi& gl)
    : gl_(gl), resources_(gl), meshPass_(gl), spriteStream_(gl) {}

FrameRenderer::~FrameRenderer() = default;

bool FrameRenderer::Init(GlFlavour flavour) {
    if (!meshPass_.Init(flavour) ||
        !spriteShader_.Build(gl_, flavour, "sprite", kSpriteVertex, kSpriteFragment))
        return false;
    font_ = FontAtlas::Load(FontAtlas::kDefaultFont);
    if (!font_) font_ = FontAtlas::WithoutFont();

    spriteStream_.Init();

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
    spriteStream_.Upload(mesh.vertices());
    for (const SpriteBatch& batch : mesh.batches()) {
        BindSpriteTexture(batch.texture);
        gl_.DrawArrays(mode, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
    }
    gl_.BindVertexArray(0);
}

void FrameRenderer::Draw(engine::World& world, int width, int height) {
    counts_ = Counts{};
    width = std::max(width, 1);
    height = std::max(height, 1);
    gl_.Viewport(0, 0, width, height);
    const glm::vec3& sky = meshPass_.look().skyHorizon;
    gl_.ClearColor(sky.r, sky.g, sky.b, 1);
    gl_.DepthMask(GL_TRUE);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.ActiveTexture(GL_TEXTURE0);

    CameraView camera = camera_ ? *camera_ : CameraView::Choose(world);
    float aspect = static_cast<float>(width) / static_cast<float>(height);
    glm::mat4 viewProjection = camera.Projection(aspect) * camera.View();
    SceneDrawList scene = CollectScene(world);

    meshPass_.Draw(scene, camera, aspect, resources_);
    counts_.meshes = meshPass_.counts().meshes;
    counts_.triangles = meshPass_.counts().triangles;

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
