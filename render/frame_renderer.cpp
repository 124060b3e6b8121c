#include "render/frame_renderer.h"

#include <algorithm>
#include <cstdio>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <string>
#include <string_view>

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
#include "render/game_font_bake.h"
#include "render/picture_levels.h"
#include "render/picture_scene.h"
#include "render/scene_draw_list.h"
#include "render/ui_cover.h"
#include "render/ui_mesh_builder.h"
#include "render/ui_shaders.h"
#include "render/world_sprites.h"

namespace render {
namespace {

// At most this many pictures drawn once are made in one frame.
constexpr int kPicturesOncePerFrame = 12;
// On a software rasterizer, the UI is drawn in parts of about this many vertices.
constexpr std::size_t kUiPartVertices = 3072;
// How often GPU copies of dead meshes and textures are freed and GL errors looked for.
constexpr int kCollectEveryFrames = 120;

}  // namespace

FrameRenderer::FrameRenderer(const GlApi& gl)
    : gl_(gl), resources_(gl), meshPass_(gl), spriteStream_(gl) {}

FrameRenderer::~FrameRenderer() {
    if (pictureFramebuffer_) gl_.DeleteFramebuffers(1, &pictureFramebuffer_);
    for (auto& [size, depth] : pictureDepths_) gl_.DeleteRenderbuffers(1, &depth);
}

bool FrameRenderer::Init(GlFlavour flavour, GameFontBake* font) {
    auto build = [&](ShaderProgram& program, const char* name, const ShaderText& text) {
        return program.Build(gl_, flavour, name, text.vertex, text.fragment);
    };
    if (!meshPass_.Init(flavour) || !build(spriteShader_, "sprite", SpriteShaderText()) ||
        !build(shapeShader_, "shape", ShapeShaderText()) ||
        !build(shadowShader_, "shadow", ShadowShaderText()))
        return false;
    colorShader_ = &meshPass_.colorProgram();
    spriteMatrices_ = {{{&shapeShader_, -1}, {&shadowShader_, -1}, {colorShader_, -1},
                        {&spriteShader_, -1}}};
    for (auto& [program, location] : spriteMatrices_) location = program->Uniform("u_matrix");
    // A software rasterizer holds every command of a frame in memory until it draws the
    // frame, so a UI of many shapes (the shop) is finished in parts, each drawn before the
    // next is given: its commands are held a part at a time. A GPU would only be held back.
    const auto* renderer = reinterpret_cast<const char*>(gl_.GetString(GL_RENDERER));
    std::string_view rasterizer = renderer ? renderer : "";
    if (rasterizer.find("llvmpipe") != std::string_view::npos ||
        rasterizer.find("softpipe") != std::string_view::npos)
        uiPartVertices_ = kUiPartVertices;
    // The catalogue says which pictograms the atlas bakes and how each sprite is drawn.
    font_ = font ? font->Take() : GameFontBake::BakeNow();
    sprites_.AddCatalogue(engine::SpriteCatalogue::Current(), engine::UiPalette::Current(), *font_);

    spriteStream_.Init();

    spriteShader_.Use();
    gl_.Uniform1i(spriteShader_.Uniform("u_texture"), 0);
    gl_.ActiveTexture(GL_TEXTURE0);
    return true;
}

void FrameRenderer::BindSpriteTexture(const std::shared_ptr<engine::Texture>& texture,
                                      GpuResources::Filter atlasFilter, bool magnified) {
    if (magnified) atlasFilter = GpuResources::Filter::Linear;
    if (texture)
        resources_.BindTexture(texture, false,
                               magnified ? GpuResources::Filter::Linear : GpuResources::Filter::Own);
    else
        resources_.BindTexture(font_->texture(), false, atlasFilter);
}

void FrameRenderer::DrawSprites(const SpriteMesh& mesh, const glm::mat4& matrix, GLenum mode,
                                GpuResources::Filter atlasFilter, std::size_t partVertices) {
    if (mesh.empty()) return;
    for (const auto& [program, location] : spriteMatrices_) {
        program->Use();
        gl_.UniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(matrix));
    }
    spriteStream_.Upload(mesh.vertices());
    const std::vector<SpriteVertex>& vertices = mesh.vertices();
    const ShaderProgram* current = &spriteShader_;
    auto use = [&](const ShaderProgram& program) {
        if (current != &program) (current = &program)->Use();
    };
    auto modeOf = [&](std::size_t i) { return static_cast<SpriteMode>(vertices[i].mode); };
    std::size_t sinceFinish = 0;
    auto draw = [&](std::size_t first, std::size_t count) {
        if (partVertices > 0 && sinceFinish >= partVertices) {
            gl_.Finish();
            sinceFinish = 0;
        }
        gl_.DrawArrays(mode, static_cast<GLint>(first), static_cast<GLsizei>(count));
        sinceFinish += count;
    };
    for (const SpriteBatch& batch : mesh.batches()) {
        if (!batch.shaped) {
            use(spriteShader_);
            BindSpriteTexture(batch.texture, atlasFilter, batch.magnified);
            draw(batch.first, batch.count);
            continue;
        }
        // Runs of one mode, in their order, each with its shader.
        std::size_t end = batch.first + batch.count;
        for (std::size_t first = batch.first; first < end;) {
            SpriteMode run = modeOf(first);
            std::size_t last = first;
            while (last < end && modeOf(last) == run) ++last;
            switch (run) {
                case SpriteMode::Shadow:
                    use(shadowShader_);
                    break;
                case SpriteMode::Shape:
                    use(shapeShader_);
                    break;
                default:
                    use(*colorShader_);
                    break;
            }
            // Opaque colour replaces what is under it: blending would give the same.
            if (run == SpriteMode::Solid) gl_.Disable(GL_BLEND);
            draw(first, last - first);
            if (run == SpriteMode::Solid) gl_.Enable(GL_BLEND);
            first = last;
        }
    }
    gl_.BindVertexArray(0);
}

void FrameRenderer::DrawPicture(const engine::PictureCamera& camera, int unreadLevels) {
    // 1. The picture's texture, kept under its name and shown by UI images of that sprite;
    //    one that leaves out its largest levels is drawn on the canvas first.
    int width = std::clamp(camera.width, 1, engine::Texture::kMaxSize);
    int height = std::clamp(camera.height, 1, engine::Texture::kMaxSize);
    if (camera.live) unreadLevels = 0;
    int keptWidth = std::max(width >> unreadLevels, 1);
    int keptHeight = std::max(height >> unreadLevels, 1);
    std::shared_ptr<engine::Texture>& texture = pictures_[camera.pictureName];
    if (!texture || texture->width() != keptWidth || texture->height() != keptHeight) {
        texture = std::make_shared<engine::Texture>(keptWidth, keptHeight, engine::Color::clear());
        texture->name = camera.pictureName;
        sprites_.Register(camera.pictureName, texture);
    }
    std::shared_ptr<engine::Texture> canvas = texture;
    if (unreadLevels > 0) {
        if (!pictureCanvas_ || pictureCanvas_->width() != width ||
            pictureCanvas_->height() != height) {
            pictureCanvas_ =
                std::make_shared<engine::Texture>(width, height, engine::Color::clear());
            pictureCanvas_->name = "picture canvas";
        }
        canvas = pictureCanvas_;
    }
    GLuint target = resources_.RenderTarget(canvas);

    // 2. Draw into it, with a depth buffer of its size.
    if (!pictureFramebuffer_) gl_.GenFramebuffers(1, &pictureFramebuffer_);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, pictureFramebuffer_);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    // WebGL refuses attachments of different sizes, so each picture size keeps a depth
    // buffer of its own (the tiles' and the preview's), made once.
    GLuint& depth = pictureDepths_[{width, height}];
    if (!depth) {
        gl_.GenRenderbuffers(1, &depth);
        gl_.BindRenderbuffer(GL_RENDERBUFFER, depth);
        gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    }
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        if (!errorReported_)
            engine::Log::Warning("picture \"" + camera.pictureName +
                                 "\" cannot be drawn: the driver refuses its framebuffer");
        errorReported_ = true;
        gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    gl_.Viewport(0, 0, width, height);
    const engine::Color& back = camera.background;
    gl_.ClearColor(back.r, back.g, back.b, back.a);
    gl_.DepthMask(GL_TRUE);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    CameraView view = FramePicture(camera);
    // Over the UI behind it: no sky; lit from above the camera, so the front shows.
    bool sky = meshPass_.look().sky;
    meshPass_.look().sky = false;
    meshPass_.SetLight(glm::normalize(view.up() * 0.9f - view.forward() + view.right() * 0.3f));
    meshPass_.Draw(CollectPictureScene(camera), view,
                   static_cast<float>(width) / static_cast<float>(height), resources_);
    meshPass_.UseLookLight();
    meshPass_.look().sky = sky;
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);

    // 3. A picture drawn once is shown smaller than drawn: smooth it for shrinking.
    if (!camera.live) {
        resources_.MakeMipmaps(canvas);
        if (unreadLevels > 0) resources_.KeepLevels(canvas, unreadLevels, texture);
        drawnPictures_[camera.pictureName] = unreadLevels;
    }
    ++counts_.pictures;
}

void FrameRenderer::DrawPictures(engine::World& world, const std::vector<engine::UiDrawItem>& ui) {
    std::vector<const engine::PictureCamera*> once;
    for (const engine::PictureCamera* camera : PictureCameras(world)) {
        if (camera->live)
            DrawPicture(*camera);
        else
            once.push_back(camera);
    }
    if (once.empty()) return;
    std::vector<std::string_view> names;
    for (const engine::PictureCamera* camera : once) names.push_back(camera->pictureName);
    std::vector<std::optional<PictureShown>> shown = ShownSizes(ui, names);
    int drawnOnce = 0;
    for (std::size_t i = 0; i < once.size(); ++i) {
        const engine::PictureCamera& camera = *once[i];
        glm::ivec2 size =
            glm::clamp(glm::ivec2(camera.width, camera.height), 1, engine::Texture::kMaxSize);
        int unread = shown[i] ? UnreadLevels(size, shown[i]->pixels) : 0;
        auto drawn = drawnPictures_.find(camera.pictureName);
        // Kept as drawn while what it kept is enough for the size shown, or while it is
        // not shown at all.
        if (drawn != drawnPictures_.end() && (!shown[i] || drawn->second <= unread)) continue;
        // Opening a page of many tiles spreads their first drawing over a few frames.
        if (++drawnOnce > kPicturesOncePerFrame) continue;
        // Kept whole when the UI does not draw it yet (it may show it at any size), or
        // draws it scaled (it may grow): so it is never drawn again at a later pose.
        DrawPicture(camera, shown[i] && !shown[i]->scaled ? unread : 0);
    }
}

void FrameRenderer::DrawScene(engine::World& world, int width, int height) {
    CameraView camera = camera_ ? *camera_ : CameraView::Choose(world);
    float aspect = static_cast<float>(width) / static_cast<float>(height);
    glm::mat4 viewProjection = camera.Projection(aspect) * camera.View();
    SceneDrawList scene = CollectScene(world, PictureSubjects(world));

    meshPass_.Draw(scene, camera, aspect, resources_);
    counts_.meshes = meshPass_.counts().meshes;
    counts_.triangles = meshPass_.counts().triangles;

    // Flat things of the scene: tested against the depth, leaving it as it is.
    gl_.Enable(GL_BLEND);
    gl_.DepthMask(GL_FALSE);
    scratch_.Clear();
    ScreenMapping screen{viewProjection, glm::vec2(width, height)};
    glm::vec2 atlasTexels(font_->texture()->width(), font_->texture()->height());
    for (const WorldTextDraw& text : scene.texts)
        AddWorldText(text, *font_, scratch_, &screen, atlasTexels);
    AddParticles(scene.particles, camera, *font_, scratch_);
    counts_.particles = static_cast<int>(scene.particles.size());
    lines_.Clear();
    AddDebugShapes(*font_, lines_, scratch_);
    DrawSprites(scratch_, viewProjection, GL_TRIANGLES);
    DrawSprites(lines_, viewProjection, GL_LINES);
}

void FrameRenderer::Draw(engine::World& world, int width, int height) {
    counts_ = Counts{};
    width = std::max(width, 1);
    height = std::max(height, 1);
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.ActiveTexture(GL_TEXTURE0);
    // The UI is collected first: it says how large the pictures drawn once are shown.
    std::vector<engine::UiDrawItem> ui = engine::CollectUiDrawList(world);
    DrawPictures(world, ui);
    gl_.Viewport(0, 0, width, height);
    const glm::vec3& sky = meshPass_.look().skyHorizon;
    gl_.ClearColor(sky.r, sky.g, sky.b, 1);
    gl_.DepthMask(GL_TRUE);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // A UI image hiding the whole window hides the scene and the UI beneath it: they are
    // not drawn (the shop over the level and its start screen).
    if (std::optional<std::size_t> cover = LastCover(ui, glm::vec2(width, height)))
        ui.erase(ui.begin(), ui.begin() + static_cast<std::ptrdiff_t>(*cover));
    else
        DrawScene(world, width, height);
    engine::DebugDraw::Clear();
    gl_.Enable(GL_BLEND);
    gl_.DepthMask(GL_FALSE);

    // The UI over everything, in pixels from the bottom-left.
    gl_.Disable(GL_DEPTH_TEST);
    scratch_.Clear();
    const engine::UiInput* input = world.FindService<engine::UiInput>();
    BuildUiMesh(ui, *font_, sprites_, scratch_, input ? input->pressedObject() : nullptr);
    counts_.uiVertices = static_cast<int>(scratch_.vertices().size());
    DrawSprites(scratch_,
                glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height)),
                GL_TRIANGLES, GpuResources::Filter::Linear, uiPartVertices_);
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
