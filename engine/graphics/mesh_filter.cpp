/*
 * Tracks whether an object's mesh is shared or its own, and copies a shared one only when mesh()
 * asks for something to edit.
 */
#include "engine/graphics/mesh_filter.h"

namespace engine {

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh_ = std::move(mesh);
    ownsMesh_ = false;
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (sharedMesh_ && !ownsMesh_) {
        auto copy = std::make_shared<Mesh>(*sharedMesh_);
        copy->name = sharedMesh_->name + " (Instance)";
        sharedMesh_ = std::move(copy);
        // Later calls return this same copy, so earlier edits are kept.
        ownsMesh_ = true;
    }
    return sharedMesh_;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh_ = std::move(mesh);
    ownsMesh_ = sharedMesh_ != nullptr;
}

}  // namespace engine
