#pragma once
// Draws one frame of a world: the 3D scene from the chosen camera (the mesh pass: meshes in
// sight, sky, shadows), then the flat things of the scene, then the UI canvases on top.
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/ui_draw_list.h"
#include "render/camera_view.h"
#include "render/gl_api.h"
#include "render/gpu_resources.h"
#include "render/mesh_pass.h"
#include "render/shader_program.h"
#include "render/sprite_library.h"
#include "render/sprite_mesh.h"
#include "render/sprite_stream.h"

namespace engine {
class PictureCamera;
class World;
}  // namespace engine

namespace render {

class FontAtlas;
class GameFontBake;
struct SceneDrawList;

class FrameRenderer {
  public:
    struct Counts {
        int meshes = 0;      // mesh passes drawn
        int triangles = 0;   // triangles of those passes
        int uiVertices = 0;  // UI triangles × 3
        int particles = 0;
        int pictures = 0;  // pictures drawn offscreen this frame
    };

    explicit FrameRenderer(const GlApi& gl);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Compiles the shaders and bakes the font, or takes the one baked meanwhile; false
    // (logged) when the shaders fail.
    bool Init(GlFlavour flavour, GameFontBake* font = nullptr);
    // Into the current framebuffer of `width` x `height` pixels.
    void Draw(engine::World& world, int width, int height);

    // Draws from this camera rather than the scene's own; nothing gives the scene's back.
    void SetCamera(std::optional<CameraView> camera) { camera_ = camera; }

    SpriteLibrary& sprites() { return sprites_; }
    MeshPass& meshPass() { return meshPass_; }
    const Counts& counts() const { return counts_; }

  private:
    // Uploads `mesh` and draws its batches, each with the shader its vertices call for.
    // The scene's atlas reads its mipmaps, the UI's does not (see GpuResources::Filter).
    // With `partVertices`, the driver finishes what was drawn each time that many vertices
    // were drawn since.
    void DrawSprites(const SpriteMesh& mesh, const glm::mat4& matrix, GLenum mode,
                     GpuResources::Filter atlasFilter = GpuResources::Filter::Mipmapped,
                     std::size_t partVertices = 0);
    void BindSpriteTexture(const std::shared_ptr<engine::Texture>& texture,
                           GpuResources::Filter atlasFilter, bool magnified);
    // The pictures of the world's picture cameras that are due: live ones every frame,
    // the others once per name, again only when `ui` shows one larger than it was kept.
    void DrawPictures(engine::World& world, const std::vector<engine::UiDrawItem>& ui);
    // The 3D scene from its camera, then its flat things (texts, particles, debug shapes).
    void DrawScene(engine::World& world, int width, int height);
    // Draws the camera's picture; one drawn once keeps its mipmaps without the largest
    // `unreadLevels`, which the UI's draws of it never read.
    void DrawPicture(const engine::PictureCamera& camera, int unreadLevels = 0);

    const GlApi& gl_;
    GpuResources resources_;
    MeshPass meshPass_;
    ShaderProgram spriteShader_;
    ShaderProgram shapeShader_;
    ShaderProgram shadowShader_;
    const ShaderProgram* colorShader_ = nullptr;  // the mesh pass's
    // Each flat things' program with where it takes its matrix, found at Init.
    struct SpriteMatrix {
        const ShaderProgram* program;
        GLint location;
    };
    std::array<SpriteMatrix, 4> spriteMatrices_{};
    SpriteStream spriteStream_;
    std::unique_ptr<FontAtlas> font_;
    SpriteLibrary sprites_;
    GLuint pictureFramebuffer_ = 0;
    // A depth buffer for each picture size, by width and height.
    std::map<std::pair<int, int>, GLuint> pictureDepths_;
    std::map<std::string, std::shared_ptr<engine::Texture>, std::less<>> pictures_;
    // A picture drawn once is drawn here, at its full size, when it keeps only its smaller
    // mipmaps.
    std::shared_ptr<engine::Texture> pictureCanvas_;
    // The pictures drawn once, with how many of their largest mipmap levels they left out.
    std::map<std::string, int, std::less<>> drawnPictures_;
    SpriteMesh scratch_;
    SpriteMesh lines_;
    Counts counts_;
    std::optional<CameraView> camera_;
    int frames_ = 0;
    std::size_t uiPartVertices_ = 0;  // 0: the UI is drawn at once
    bool errorReported_ = false;
};

}  // namespace render
