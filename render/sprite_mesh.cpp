/*
 * Vertices go into one flat array, while a list of batches records which consecutive range of it
 * is drawn in which state. A new vertex joins the last batch, so UseTexture has to come before the
 * Add and AddQuad calls it is meant for.
 */
#include "render/sprite_mesh.h"

namespace render {

void SpriteMesh::UseTexture(const std::shared_ptr<engine::Texture>& texture, bool shaped,
                            bool magnified) {
    // An unused batch is dropped first, so switching from A to B and back to A with nothing added
    // goes on in the first A batch.
    if (!batches_.empty() && batches_.back().count == 0) batches_.pop_back();
    if (!batches_.empty() && batches_.back().texture == texture &&
        batches_.back().shaped == shaped && batches_.back().magnified == magnified)
        return;
    batches_.push_back({texture, vertices_.size(), 0, shaped, magnified});
}

void SpriteMesh::Add(const SpriteVertex& vertex) {
    if (batches_.empty()) batches_.push_back({nullptr, 0, 0});
    vertices_.push_back(vertex);
    ++batches_.back().count;
}

void SpriteMesh::AddQuad(const std::array<glm::vec3, 4>& corners, const engine::UiRect& uv,
                         const glm::vec4& color) {
    const glm::vec2 uvs[4] = {{uv.xMin(), uv.yMin()},
                              {uv.xMax(), uv.yMin()},
                              {uv.xMax(), uv.yMax()},
                              {uv.xMin(), uv.yMax()}};
    // The quad becomes two triangles sharing the diagonal from corner 0 to corner 2, six vertices
    // in all.
    for (int i : {0, 1, 2, 0, 2, 3}) Add({corners[i], uvs[i], color});
}

std::vector<SpriteBatch> SpriteMesh::batches() const {
    std::vector<SpriteBatch> out;
    for (const SpriteBatch& batch : batches_)
        if (batch.count > 0) out.push_back(batch);
    return out;
}

void SpriteMesh::Clear() {
    vertices_.clear();
    batches_.clear();
}

}  // namespace render
