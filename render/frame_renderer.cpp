/*
 * Draws one frame in layers: small pictures into textures of their own, then the scene's meshes,
 * then its texts, particles and debug shapes, and last the UI in pixels. Init must have succeeded
 * first, since it builds the shaders, the font atlas and the sprite library that the later steps
 * use. Flat things are gathered into reused vertex meshes, and DrawSprites sends them out batch by
 * batch with the shader each needs. Blending, depth writes and the viewport carry over from one
 * step to the next, so the order of the steps matters.
 */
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
#include "engine/graphics/picture_camera.h"
#include "engine/ui/sprite_catalogue.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_palette.h"
#include "render/camera_view.h"
#include "render/font_atlas.h"
#include "render/picture_scene.h"
#include "render/scene_draw_list.h"
#include "render/ui_mesh_builder.h"
#include "render/world_sprites.h"

namespace render {
namespace {

// The matrix is either the scene's view and projection or the UI's pixel mapping. The attribute
// locations agree across the three vertex shaders, because one vertex stream feeds them all;
// change a number in each or in none.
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

// Letters, pictures and particles: texture times colour.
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

// a_shape holds the offset from the box's centre and then its half size. a_style holds the corner
// radius, the rim's width (the blur for a shadow), the size of a pixel and the strength of the
// gradient. The mode arrives as a float, so 0.5 is added before int() cuts off the fraction, and
// it is flat so that it is not blended across the triangle.
constexpr const char* kShapeVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_shape;
layout(location = 4) in vec4 a_style;
layout(location = 5) in vec4 a_rim;
layout(location = 6) in float a_mode;
uniform mat4 u_matrix;
out vec4 v_color;
out vec4 v_shape;
out vec4 v_style;
out vec4 v_rim;
flat out int v_mode;
void main() {
    v_color = a_color;
    v_shape = a_shape;
    v_style = a_style;
    v_rim = a_rim;
    v_mode = int(a_mode + 0.5);
    gl_Position = u_matrix * vec4(a_position, 1.0);
}
)";

// UI shapes: rounded boxes measured by distance, with a smooth edge one pixel wide, a rim,
// a gentle top-to-bottom gradient, and a soft shadow drawn as its own quad under the face.
constexpr const char* kShapeFragment = R"(#version 300 es
precision mediump float;
in vec4 v_color;
in vec4 v_shape;
in vec4 v_style;
in vec4 v_rim;
flat in int v_mode;
out vec4 o_color;
float RoundedBox(vec2 p, vec2 half_size, float radius) {
    vec2 q = abs(p) - half_size + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
void main() {
    float d = RoundedBox(v_shape.xy, v_shape.zw, v_style.x);
    if (v_mode == 2) {
        float blur = max(v_style.y, 1e-3);
        float a = 1.0 - smoothstep(-blur, blur, d);
        o_color = vec4(v_color.rgb, v_color.a * a * a);
        return;
    }
    float pixel = v_style.z;
    float cover = clamp(0.5 - d / pixel, 0.0, 1.0);
    float up = clamp(v_shape.y / max(v_shape.w, 1e-3), -1.0, 1.0);
    vec3 face = v_color.rgb * (1.0 + v_style.w * up);
    float inner = clamp(0.5 - (d + v_style.y) / pixel, 0.0, 1.0);
    vec3 color = mix(v_rim.rgb, face, v_style.y > 0.0 ? mix(1.0 - v_rim.a, 1.0, inner) : 1.0);
    o_color = vec4(color, v_color.a * cover);
}
)";

// A shape's soft shadow alone: the colour faded by the distance to the rounded box, three
// values to interpolate rather than the shapes' five (shadows are large and many).
constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_shape;
layout(location = 4) in vec4 a_style;
uniform mat4 u_matrix;
out vec4 v_color;
out vec4 v_shape;
out vec2 v_style;
void main() {
    v_color = a_color;
    v_shape = a_shape;
    v_style = a_style.xy;
    gl_Position = u_matrix * vec4(a_position, 1.0);
}
)";

// Gives the same result as the mode 2 branch of the shape shader, so change both together. The
// distance is negative inside the box: with half size 10 and radius 2, a point 12 right of the
// centre gives q = (4, -8) and a distance of 4 - 2 = 2. With a blur of 4 the fade runs from -4 to
// 4; on the edge it is 0.5, squared to 0.25 of the colour's alpha.
constexpr const char* kShadowFragment = R"(#version 300 es
precision mediump float;
in vec4 v_color;
in vec4 v_shape;
in vec2 v_style;
out vec4 o_color;
float RoundedBox(vec2 p, vec2 half_size, float radius) {
    vec2 q = abs(p) - half_size + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
void main() {
    float d = RoundedBox(v_shape.xy, v_shape.zw, v_style.x);
    float blur = max(v_style.y, 1e-3);
    float a = 1.0 - smoothstep(-blur, blur, d);
    o_color = vec4(v_color.rgb, v_color.a * a * a);
}
)";

// At most this many pictures drawn once are made in one frame.
constexpr int kPicturesOncePerFrame = 12;
// How often GPU copies of dead meshes and textures are freed and GL errors looked for.
constexpr int kCollectEveryFrames = 120;

}  // namespace

FrameRenderer::FrameRenderer(const GlApi& gl)
    : gl_(gl), resources_(gl), meshPass_(gl), spriteStream_(gl) {}

// The GL context must still be current here. The names are zero when no picture was ever drawn.
FrameRenderer::~FrameRenderer() {
    if (pictureFramebuffer_) gl_.DeleteFramebuffers(1, &pictureFramebuffer_);
    if (pictureDepth_) gl_.DeleteRenderbuffers(1, &pictureDepth_);
}

// False as soon as one shader cannot be built. A missing font is no failure: the atlas then holds
// only the pictures.
bool FrameRenderer::Init(GlFlavour flavour) {
    if (!meshPass_.Init(flavour) ||
        !spriteShader_.Build(gl_, flavour, "sprite", kSpriteVertex, kSpriteFragment) ||
        !shapeShader_.Build(gl_, flavour, "shape", kShapeVertex, kShapeFragment) ||
        !shadowShader_.Build(gl_, flavour, "shadow", kShadowVertex, kShadowFragment))
        return false;
    // The catalogue says which pictograms the atlas bakes and how each sprite is drawn.
    const engine::SpriteCatalogue& catalogue = engine::SpriteCatalogue::Current();
    // The catalogue comes first because it lists the code points to bake, and the sprites come
    // last because they are given the finished atlas. From here on the atlas is never null.
    font_ = FontAtlas::Load(FontAtlas::GameFaces(SpriteLibrary::IconCodes(catalogue)));
    if (!font_) font_ = FontAtlas::WithoutFont();
    sprites_.AddCatalogue(catalogue, engine::UiPalette::Current(), *font_);

    spriteStream_.Init();

    // A uniform is set on the program in use and kept by it, so pointing the sampler at texture
    // unit 0 once is enough. Draw makes unit 0 active again each frame to match.
    spriteShader_.Use();
    gl_.Uniform1i(spriteShader_.Uniform("u_texture"), 0);
    gl_.ActiveTexture(GL_TEXTURE0);
    return true;
}

// A batch without a texture of its own reads the atlas; the filter asked for applies only to that
// case.
void FrameRenderer::BindSpriteTexture(const std::shared_ptr<engine::Texture>& texture,
                                      GpuResources::Filter atlasFilter) {
    if (texture)
        resources_.BindTexture(texture, false);
    else
        resources_.BindTexture(font_->texture(), false, atlasFilter);
}

void FrameRenderer::DrawSprites(const SpriteMesh& mesh, const glm::mat4& matrix, GLenum mode,
                                GpuResources::Filter atlasFilter) {
    if (mesh.empty()) return;
    // Each program keeps its own uniforms, so all three get the matrix before any batch is drawn.
    // The sprite shader comes last and so is the one in use afterwards, which the starting value
    // of current below relies on.
    for (const ShaderProgram* program : {&shapeShader_, &shadowShader_, &spriteShader_}) {
        program->Use();
        gl_.UniformMatrix4fv(program->Uniform("u_matrix"), 1, GL_FALSE, glm::value_ptr(matrix));
    }
    spriteStream_.Upload(mesh.vertices());
    const std::vector<SpriteVertex>& vertices = mesh.vertices();
    const ShaderProgram* current = &spriteShader_;
    // Switches programs only on a change, so neighbouring batches of one kind share a single
    // switch.
    auto use = [&](const ShaderProgram& program) {
        if (current != &program) (current = &program)->Use();
    };
    for (const SpriteBatch& batch : mesh.batches()) {
        if (!batch.shaped) {
            use(spriteShader_);
            BindSpriteTexture(batch.texture, atlasFilter);
            gl_.DrawArrays(mode, static_cast<GLint>(batch.first),
                           static_cast<GLsizei>(batch.count));
            continue;
        }
        // Shadows and faces in runs, in their order, each with its own shader.
        std::size_t end = batch.first + batch.count;
        // Shapes are blended, so a later shadow must still fall on an earlier face; sorting by
        // kind would lose that. Vertices in the order 6 shadow, 12 face, 6 shadow give three draws
        // of 6, 12 and 6.
        for (std::size_t first = batch.first; first < end;) {
            bool shadow = vertices[first].mode == static_cast<float>(SpriteMode::Shadow);
            std::size_t last = first;
            while (last < end &&
                   (vertices[last].mode == static_cast<float>(SpriteMode::Shadow)) == shadow)
                ++last;
            use(shadow ? shadowShader_ : shapeShader_);
            gl_.DrawArrays(mode, static_cast<GLint>(first), static_cast<GLsizei>(last - first));
            first = last;
        }
    }
    gl_.BindVertexArray(0);
}

// Renders one picture camera into a texture kept under its name, borrowing the mesh pass that also
// draws the scene. Leaves the window's framebuffer bound on every path, but the viewport and clear
// colour as the picture set them.
void FrameRenderer::DrawPicture(const engine::PictureCamera& camera) {
    // 1. The picture's texture, kept under its name and shown by UI images of that sprite.
    int width = std::clamp(camera.width, 1, engine::Texture::kMaxSize);
    // A size of zero or less becomes 1, which also keeps the division for the aspect valid.
    int height = std::clamp(camera.height, 1, engine::Texture::kMaxSize);
    // A reference into the map: the first use of a name inserts an empty pointer, which the next
    // lines fill.
    std::shared_ptr<engine::Texture>& texture = pictures_[camera.pictureName];
    if (!texture || texture->width() != width || texture->height() != height) {
        texture = std::make_shared<engine::Texture>(width, height, engine::Color::clear());
        texture->name = camera.pictureName;
        // A change of size makes a new texture, so the sprite library must be given it again.
        sprites_.Register(camera.pictureName, texture);
    }
    GLuint target = resources_.RenderTarget(texture);

    // 2. Draw into it, with a depth buffer of its size.
    if (!pictureFramebuffer_) {
        // One framebuffer and one depth buffer serve all the pictures, made when the first is
        // drawn.
        gl_.GenFramebuffers(1, &pictureFramebuffer_);
        gl_.GenRenderbuffers(1, &pictureDepth_);
    }
    gl_.BindFramebuffer(GL_FRAMEBUFFER, pictureFramebuffer_);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, pictureDepth_);
    // Storage is made anew only when the size differs from the last picture's, so a row of equal
    // tiles shares it.
    if (pictureDepthSize_ != glm::ivec2(width, height)) {
        gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        pictureDepthSize_ = {width, height};
    }
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                pictureDepth_);
    if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        if (!errorReported_)
            engine::Log::Warning("picture \"" + camera.pictureName +
                                 "\" cannot be drawn: the driver refuses its framebuffer");
        // The flag is shared with the GL error check in Draw, so whichever problem comes first is
        // the only one logged.
        errorReported_ = true;
        gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    gl_.Viewport(0, 0, width, height);
    const engine::Color& back = camera.background;
    gl_.ClearColor(back.r, back.g, back.b, back.a);
    // Clearing obeys the depth mask; with writes off, the depth of the picture before would
    // remain.
    gl_.DepthMask(GL_TRUE);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    CameraView view = FramePicture(camera);
    // Over the UI behind it: no sky; lit from above the camera, so the front shows.
    bool sky = meshPass_.look().sky;
    meshPass_.look().sky = false;
    // For an unrotated view the sum is (0.3, 0.9, -1), about 1.38 long, scaled to about (0.22,
    // 0.65, -0.73): up, back towards the viewer and a little to the right.
    meshPass_.SetLight(glm::normalize(view.up() * 0.9f - view.forward() + view.right() * 0.3f));
    meshPass_.Draw(CollectPictureScene(camera), view,
                   static_cast<float>(width) / static_cast<float>(height), resources_);
    // The look and the light belong to the pass that draws the main scene later in this frame, so
    // the picture's settings are undone here.
    meshPass_.UseLookLight();
    meshPass_.look().sky = sky;
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);

    // 3. A picture drawn once is shown smaller than drawn: smooth it for shrinking.
    if (!camera.live) {
        gl_.BindTexture(GL_TEXTURE_2D, target);
        // The smaller levels are made from the finished picture, so this has to follow the
        // drawing.
        gl_.GenerateMipmap(GL_TEXTURE_2D);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        drawnPictures_.insert(camera.pictureName);
    }
    ++counts_.pictures;
}

void FrameRenderer::DrawPictures(engine::World& world) {
    int drawnOnce = 0;
    for (const engine::PictureCamera* camera : PictureCameras(world)) {
        // Tested before the count below, so pictures already drawn use up none of the frame's
        // share.
        if (!camera->live && drawnPictures_.count(camera->pictureName)) continue;
        // Opening a page of many tiles spreads their first drawing over a few frames.
        if (!camera->live && ++drawnOnce > kPicturesOncePerFrame) continue;
        DrawPicture(*camera);
    }
}

void FrameRenderer::Draw(engine::World& world, int width, int height) {
    // Reset before the pictures, which already add to the counts.
    counts_ = Counts{};
    // A window of no height would otherwise divide by zero in the aspect.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75, where the colour factors would give 0.5. Pictures with a clear background need this to
    // blend properly over the UI.
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.ActiveTexture(GL_TEXTURE0);
    // Comes before the window is cleared, so the UI can show this frame's pictures, and the
    // viewport and clear colour they leave behind are replaced below.
    DrawPictures(world);
    gl_.Viewport(0, 0, width, height);
    const glm::vec3& sky = meshPass_.look().skyHorizon;
    gl_.ClearColor(sky.r, sky.g, sky.b, 1);
    gl_.DepthMask(GL_TRUE);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.ActiveTexture(GL_TEXTURE0);

    CameraView camera = camera_ ? *camera_ : CameraView::Choose(world);
    float aspect = static_cast<float>(width) / static_cast<float>(height);
    // Read from the right: the view is applied first, then the projection.
    glm::mat4 viewProjection = camera.Projection(aspect) * camera.View();
    SceneDrawList scene = CollectScene(world, PictureSubjects(world));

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
    // Lines need a mesh of their own, because each DrawSprites call draws a single kind of
    // primitive.
    lines_.Clear();
    AddDebugShapes(*font_, lines_, scratch_);
    DrawSprites(scratch_, viewProjection, GL_TRIANGLES);
    DrawSprites(lines_, viewProjection, GL_LINES);
    // Only after the shapes have been added to the meshes above, or they would be lost before
    // being drawn.
    engine::DebugDraw::Clear();

    // The UI over everything, in pixels from the bottom-left.
    gl_.Disable(GL_DEPTH_TEST);
    scratch_.Clear();
    // May be null when the world has no such service; then no object counts as pressed.
    const engine::UiInput* input = world.FindService<engine::UiInput>();
    BuildUiMesh(engine::CollectUiDrawList(world), *font_, sprites_, scratch_,
                input ? input->pressedObject() : nullptr);
    counts_.uiVertices = static_cast<int>(scratch_.vertices().size());
    // One unit is one pixel, with y up: in a window 1920 wide, x = 960 lands in the middle.
    DrawSprites(scratch_,
                glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height)),
                GL_TRIANGLES, GpuResources::Filter::Linear);
    gl_.DepthMask(GL_TRUE);

    // True at counts 1, 121, 241 and so on, so trouble in the first frame is noticed early.
    if (++frames_ % kCollectEveryFrames == 1) {
        resources_.Collect();
        // Now and then, not every frame: asking may make the driver wait for the GPU.
        if (GLenum error = gl_.GetError(); error != GL_NO_ERROR && !errorReported_) {
            errorReported_ = true;
            char code[16];
            // Four hex digits, as GL headers write the codes: 1282 is shown as 0x0502.
            std::snprintf(code, sizeof code, "0x%04X", error);
            engine::Log::Warning(std::string("drawing raised GL error ") + code +
                                 "; later ones are not reported");
        }
    }
}

}  // namespace render
