#pragma once
// GPU copies of the scene's meshes and textures, made on first use and made again when the
// source's version changes; copies whose source is gone are freed by Collect.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/graphics/mesh.h"
#include "engine/graphics/texture.h"
#include "render/gl_api.h"

namespace render {

class GpuResources {
  public:
    struct GpuMesh {
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
        std::uint64_t version = 0;
        std::weak_ptr<engine::Mesh> source;
    };

    explicit GpuResources(const GlApi& gl) : gl_(gl) {}
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    // Mesh attributes: 0 position, 1 normal (made from the faces when the mesh has none),
    // 2 uv, 3 colour (white when the mesh has none).
    const GpuMesh& Mesh(const std::shared_ptr<engine::Mesh>& mesh);
    // How a texture is read when drawn smaller than it is: Own as the texture asks (a
    // picture given as pixels reads its mipmaps, a render target once they were made),
    // Mipmapped reads the mipmaps (things in the scene), Linear the full picture only (the
    // UI's atlas, drawn about 1:1, and pictures drawn at least their size, where the
    // mipmaps are never read but working out which to read costs time).
    enum class Filter { Own, Mipmapped, Linear };
    // Binds the texture to the active unit, with repeating or clamped edges. A texture
    // marked releaseAfterUpload loses its CPU pixels once they are uploaded.
    void BindTexture(const std::shared_ptr<engine::Texture>& texture, bool repeat,
                     Filter filter = Filter::Own);
    // A texture the GPU draws into: storage of the texture's size, no mipmaps; its CPU
    // pixels, never uploaded, are released. Bound as usual afterwards.
    GLuint RenderTarget(const std::shared_ptr<engine::Texture>& texture);
    // Makes the mipmaps of a render target from what was drawn into it; it reads them from
    // then on when shrunk.
    void MakeMipmaps(const std::shared_ptr<engine::Texture>& texture);
    // Makes `to` hold the mipmaps of render target `from` (made by MakeMipmaps) from level
    // `firstLevel` down, texel for texel: a draw shrunk at least that many halvings reads
    // the same from it, in a quarter of the memory per level left out. `to` must be `from`'s
    // size halved that many times; it is read with its mipmaps and keeps no CPU pixels.
    void KeepLevels(const std::shared_ptr<engine::Texture>& from, int firstLevel,
                    const std::shared_ptr<engine::Texture>& to);
    void Collect();

  private:
    struct GpuTexture {
        GLuint id = 0;
        std::uint64_t version = 0;
        int wrap = 0;          // the edge mode last set on it
        int minFilter = 0;     // the shrinking filter last set on it
        bool mipmaps = false;  // built from the pixels last given, or from what was drawn
        bool target = false;   // drawn into by the GPU (see RenderTarget)
        std::weak_ptr<engine::Texture> source;
    };
    // The texture's GPU copy, made and bound; `stale` when its pixels must be given again.
    GpuTexture& BindStored(const std::shared_ptr<engine::Texture>& texture, bool& stale);
    void Upload(GpuMesh& gpu, const engine::Mesh& mesh);
    void Free(GpuMesh& gpu);

    const GlApi& gl_;
    GLuint copyFramebuffer_ = 0;  // reads a level of a texture for KeepLevels
    std::unordered_map<const engine::Mesh*, GpuMesh> meshes_;
    std::unordered_map<const engine::Texture*, GpuTexture> textures_;
};

}  // namespace render
