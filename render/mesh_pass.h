#pragma once
// The 3D pass of a frame: the meshes the camera can see, lit per vertex and hazed with
// distance, then the sky where nothing was drawn, then the blob shadows, then the
// see-through meshes farthest first.
//
// Lighting and fog are worked out per vertex, so a pixel costs one interpolation (and one
// texture read for a textured material): on a software rasterizer the pixels are the frame.
#include <memory>
#include <vector>

#include "render/camera_view.h"
#include "render/gl_api.h"
#include "render/gpu_resources.h"
#include "render/scene_draw_list.h"
#include "render/scene_look.h"
#include "render/shader_program.h"
#include "render/sprite_mesh.h"
#include "render/sprite_stream.h"

namespace render {

class MeshPass {
  public:
    struct Counts {
        int meshes = 0;     // mesh passes drawn
        int triangles = 0;  // triangles of those passes
        int culled = 0;     // meshes left out as out of sight
        int shadows = 0;
    };

    explicit MeshPass(const GlApi& gl);
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    bool Init(GlFlavour flavour);
    // Depth testing on, into the bound framebuffer; `aspect` is width over height.
    void Draw(const SceneDrawList& scene, const CameraView& camera, float aspect,
              GpuResources& resources);

    const Counts& counts() const { return counts_; }
    // Colour alone (the sky, the shadows); the flat things of the frame draw with it too.
    const ShaderProgram& colorProgram() const { return colored_; }
    SceneLook& look() { return look_; }
    // The sun for the next draws (a picture lights its subject from its own side); the
    // look's own sun comes back with UseLookLight.
    void SetLight(const glm::vec3& toLight);
    void UseLookLight() { SetLight(look_.toLight); }

  private:
    struct Shader {
        ShaderProgram program;
        GLint model = -1, normalMatrix = -1, viewProjection = -1, color = -1, emission = -1,
              glossiness = -1, eye = -1, fog = -1;
        bool Build(const GlApi& gl, GlFlavour flavour, const char* name, const char* fragment,
                   bool plain, const SceneLook& look);
    };
    void DrawSky(const CameraView& camera, float aspect);
    void DrawShadows(const SceneDrawList& scene, const CameraView& camera,
                     const glm::mat4& viewProjection, float fogStart, float fogEnd);
    void DrawColored(const std::vector<SpriteVertex>& vertices, const glm::mat4& matrix);

    const GlApi& gl_;
    SceneLook look_;
    Shader plain_, textured_;
    ShaderProgram colored_;
    GLint coloredMatrix_ = -1;
    SpriteStream stream_;
    std::vector<SpriteVertex> scratch_;
    Counts counts_;
};

}  // namespace render
