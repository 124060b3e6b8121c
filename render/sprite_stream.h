#pragma once
// A vertex array of SpriteVertex triangles rebuilt every frame (sprites, the sky, shadows).
#include <vector>

#include "render/gl_api.h"
#include "render/sprite_mesh.h"

namespace render {

class SpriteStream {
  public:
    explicit SpriteStream(const GlApi& gl) : gl_(gl) {}
    ~SpriteStream();
    SpriteStream(const SpriteStream&) = delete;
    SpriteStream& operator=(const SpriteStream&) = delete;

    // Attributes: 0 position, 1 uv, 2 colour.
    void Init();
    // Uploads `vertices` and leaves the array bound for drawing.
    void Upload(const std::vector<SpriteVertex>& vertices);

  private:
    const GlApi& gl_;
    GLuint array_ = 0, buffer_ = 0;
};

}  // namespace render
