/*
 * Keeps GPU copies of the engine's meshes and textures, keyed by the object's address and checked
 * against its version. Each copy is made on first use and filled again when the version changes or
 * the source has died. Textures go through BindStored, which finds the entry and says whether its
 * caller must fill it; the caller then records the filter, wrap and mipmap state so later binds
 * can skip what is already set. Collect frees the copies whose sources are gone. All of it needs
 * the GL context to be current.
 */
#include "render/gpu_resources.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace render {
namespace {

// One interleaved vertex as it lies in the buffer. Upload takes the offsets from here with
// offsetof, but its component counts (3, 3, 2, 4) must be kept in step by hand.
struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 color;
};

// Area-weighted face normals, without touching the game's mesh.
std::vector<glm::vec3> FaceNormals(const engine::Mesh& mesh) {
    std::vector<glm::vec3> normals(mesh.vertices().size(), glm::vec3(0));
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    // Leftover indices that make no whole triangle are skipped: with 7 indices, i takes 0 and 3
    // and stops at 6.
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        auto a = static_cast<std::size_t>(t[i]), b = static_cast<std::size_t>(t[i + 1]),
             c = static_cast<std::size_t>(t[i + 2]);
        // Left unnormalized on purpose: its length is twice the triangle's area, so larger faces
        // weigh more in a shared vertex. Corners (0,0,0), (2,0,0), (0,2,0) give (0,0,4) for an
        // area of 2.
        glm::vec3 n = glm::cross(v[b] - v[a], v[c] - v[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    // A vertex in no triangle, or whose faces cancel out, has a zero sum that normalize would turn
    // into NaN, so it points up instead.
    for (auto& n : normals) n = glm::dot(n, n) > 0 ? glm::normalize(n) : glm::vec3(0, 1, 0);
    return normals;
}

template <class Key, class Value, class Gone>
void EraseIf(std::unordered_map<Key, Value>& map, Gone gone) {
    // Erasing invalidates the iterator, so the loop goes on from the one erase returns and steps
    // forward only past kept entries.
    for (auto it = map.begin(); it != map.end();) it = gone(it->second) ? map.erase(it) : ++it;
}

}  // namespace

GpuResources::~GpuResources() {
    if (copyFramebuffer_) gl_.DeleteFramebuffers(1, &copyFramebuffer_);
    for (auto& [key, gpu] : meshes_) Free(gpu);
    for (auto& [key, gpu] : textures_) gl_.DeleteTextures(1, &gpu.id);
}

// Resetting the entry drops the deleted names, so they cannot be used or deleted again through it.
void GpuResources::Free(GpuMesh& gpu) {
    gl_.DeleteVertexArrays(1, &gpu.vertexArray);
    gl_.DeleteBuffers(1, &gpu.vertexBuffer);
    gl_.DeleteBuffers(1, &gpu.indexBuffer);
    gpu = GpuMesh{};
}

// Fills the buffers from the mesh, creating them only the first time, so a changed mesh keeps its
// GL names. Missing uvs become zero and missing colors white, vertex by vertex.
void GpuResources::Upload(GpuMesh& gpu, const engine::Mesh& mesh) {
    if (!gpu.vertexArray) {
        gl_.GenVertexArrays(1, &gpu.vertexArray);
        gl_.GenBuffers(1, &gpu.vertexBuffer);
        gl_.GenBuffers(1, &gpu.indexBuffer);
    }
    const auto& positions = mesh.vertices();
    std::vector<glm::vec3> made;
    const std::vector<glm::vec3>* normals = &mesh.normals();
    // Normals are used only when there is one for each vertex; otherwise the whole set is
    // computed. `made` is declared outside so that it outlives the pointer's use below.
    if (normals->size() != positions.size()) normals = &(made = FaceNormals(mesh));
    const auto& uv = mesh.uv();
    const auto& colors = mesh.colors();
    std::vector<MeshVertex> vertices(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        engine::Color c = i < colors.size() ? colors[i] : engine::Color::white();
        vertices[i] = {positions[i], (*normals)[i], i < uv.size() ? uv[i] : glm::vec2(0),
                       glm::vec4(c.r, c.g, c.b, c.a)};
    }
    std::vector<GLuint> indices(mesh.triangles().begin(), mesh.triangles().end());

    // The vertex array must be bound first, since it records the index buffer and the attribute
    // layout set below.
    gl_.BindVertexArray(gpu.vertexArray);
    gl_.BindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                   vertices.data(), GL_STATIC_DRAW);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                   GL_STATIC_DRAW);
    auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    // Locations 0 to 3 are position, normal, uv and color; a shader drawing these meshes has to
    // declare its inputs at the same places.
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    gl_.EnableVertexAttribArray(3);
    gl_.VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
    // Unbound so that a later index buffer binding does not change this mesh's vertex array.
    gl_.BindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(indices.size());
    gpu.version = mesh.version();
}

// A new entry has no source and so counts as expired, which makes the first use upload too. The
// reference stays good until Collect erases the entry, as map growth does not move elements.
const GpuResources::GpuMesh& GpuResources::Mesh(const std::shared_ptr<engine::Mesh>& mesh) {
    GpuMesh& gpu = meshes_[mesh.get()];
    // A dead source means this address now holds another mesh.
    if (gpu.source.expired() || gpu.version != mesh->version()) {
        gpu.source = mesh;
        Upload(gpu, *mesh);
    }
    return gpu;
}

// Leaves the texture bound on the active unit. The new version is recorded before any pixels are
// given, so a caller told `stale` must fill the texture at once; the next call will no longer
// report it.
GpuResources::GpuTexture& GpuResources::BindStored(const std::shared_ptr<engine::Texture>& texture,
                                                   bool& stale) {
    GpuTexture& gpu = textures_[texture.get()];
    if (!gpu.id) gl_.GenTextures(1, &gpu.id);
    gl_.BindTexture(GL_TEXTURE_2D, gpu.id);
    stale = gpu.source.expired() || gpu.version != texture->version();
    if (stale) {
        gpu.source = texture;
        gpu.version = texture->version();
        // Zero is none of the wrap or filter values used here, so the next BindTexture sets both
        // again.
        gpu.wrap = 0;
        gpu.minFilter = 0;
        gpu.mipmaps = false;
    }
    return gpu;
}

void GpuResources::BindTexture(const std::shared_ptr<engine::Texture>& texture, bool repeat,
                               Filter filter) {
    bool stale = false;
    GpuTexture& gpu = BindStored(texture, stale);
    if (stale) {
        gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // A released texture has only its GPU copy, which a render target fills.
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                       GL_UNSIGNED_BYTE, texture->hasPixels() ? texture->pixels().data() : nullptr);
        // Only after TexImage2D, which has copied the pixels by the time it returns.
        if (texture->releaseAfterUpload) texture->ReleasePixels();
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gpu.target = false;
    }
    // Mipmaps wait until they are read: the UI draws its atlas unscaled, and building them
    // is a good part of the first frame on a software driver. Pictures given as pixels read
    // them when shrunk; a render target only once they were made from what was drawn.
    bool mipmapped = filter == Filter::Mipmapped ||
                     (filter == Filter::Own && (!gpu.target || gpu.mipmaps));
    // Built at most once for each upload; switching to a plain filter and back reuses them.
    if (mipmapped && !gpu.mipmaps) {
        gl_.GenerateMipmap(GL_TEXTURE_2D);
        gpu.mipmaps = true;
    }
    int minFilter = mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
    // Filter and wrap belong to the texture object, not the unit, so the last values set are
    // remembered and repeated calls avoided.
    if (gpu.minFilter != minFilter) {
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        gpu.minFilter = minFilter;
    }
    int wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    if (gpu.wrap != wrap) {
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        gpu.wrap = wrap;
    }
}

// Gives the GL name to attach to a framebuffer. Storage is made only when stale, so later calls
// keep what was drawn.
GLuint GpuResources::RenderTarget(const std::shared_ptr<engine::Texture>& texture) {
    bool stale = false;
    GpuTexture& gpu = BindStored(texture, stale);
    if (stale) {
        texture->ReleasePixels();
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                       GL_UNSIGNED_BYTE, nullptr);
        // GL's default minifying filter reads mipmaps, and with level 0 alone the texture would be
        // incomplete and could not be sampled.
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gpu.minFilter = GL_LINEAR;
        gpu.target = true;
    }
    return gpu.id;
}

// Rebuilds the chain even if one exists, because drawing into level 0 leaves the smaller levels as
// they were.
void GpuResources::MakeMipmaps(const std::shared_ptr<engine::Texture>& texture) {
    bool stale = false;
    GpuTexture& gpu = BindStored(texture, stale);
    gl_.GenerateMipmap(GL_TEXTURE_2D);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gpu.minFilter = GL_LINEAR_MIPMAP_LINEAR;
    gpu.mipmaps = true;
}

// Copies the levels of `from` starting at firstLevel into `to`, so the large ones need not be
// kept. With 256x128 and firstLevel 2, `to` must be 64x32 and gets 7 levels, from source levels 2
// to 8.
void GpuResources::KeepLevels(const std::shared_ptr<engine::Texture>& from, int firstLevel,
                              const std::shared_ptr<engine::Texture>& to) {
    auto source = textures_.find(from.get());
    if (source == textures_.end() || !source->second.target || !source->second.mipmaps)
        throw std::logic_error("KeepLevels: \"" + from->name +
                               "\" is no render target with its mipmaps made");
    // Sizes halve rounding down but never below 1, as GL's levels do: level 2 of 100x30 is 25x7.
    if (firstLevel < 0 || std::max(from->width() >> firstLevel, 1) != to->width() ||
        std::max(from->height() >> firstLevel, 1) != to->height())
        throw std::logic_error("KeepLevels: \"" + to->name + "\" is not the size of level " +
                               std::to_string(firstLevel) + " of \"" + from->name + "\"");
    // Taken before BindStored, which may insert into textures_ and invalidate the iterator.
    GLuint sourceId = source->second.id;
    bool stale = false;
    GpuTexture& gpu = BindStored(to, stale);
    int width = to->width(), height = to->height();
    int levels = 1;
    while ((width >> levels) > 0 || (height >> levels) > 0) ++levels;
    if (stale) {
        to->ReleasePixels();
        // Mipmapped before the first level is given, so the driver makes room for the whole
        // chain at once instead of moving it all when the second level comes.
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        for (int level = 0; level < levels; ++level)
            gl_.TexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, std::max(width >> level, 1),
                           std::max(height >> level, 1), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        gpu.minFilter = GL_LINEAR_MIPMAP_LINEAR;
        gpu.mipmaps = true;
        gpu.target = true;
    }
    if (!copyFramebuffer_) gl_.GenFramebuffers(1, &copyFramebuffer_);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, copyFramebuffer_);
    for (int level = 0; level < levels; ++level) {
        // The source level is read through the framebuffer while `to` stays bound as the texture
        // that CopyTexSubImage2D writes to.
        gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sourceId,
                                 firstLevel + level);
        gl_.CopyTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, 0, 0, std::max(width >> level, 1),
                              std::max(height >> level, 1));
    }
    // The previous binding is not restored, so a caller drawing elsewhere must bind its
    // framebuffer again.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Frees GPU copies whose engine object is gone. Until this runs they stay allocated, unless a new
// object at the same address takes over the entry.
void GpuResources::Collect() {
    EraseIf(meshes_, [this](GpuMesh& gpu) {
        if (!gpu.source.expired()) return false;
        Free(gpu);
        return true;
    });
    EraseIf(textures_, [this](GpuTexture& gpu) {
        if (!gpu.source.expired()) return false;
        gl_.DeleteTextures(1, &gpu.id);
        return true;
    });
}

}  // namespace render
