#pragma once
// Holds the mesh an object shows; `mesh()` gives the object a copy of its own to edit.
#include <memory>

#include "engine/core/component.h"
#include "engine/graphics/mesh.h"

namespace engine {

class MeshFilter : public Behaviour<MeshFilter> {
  public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : sharedMesh_(std::move(mesh)) {}
    // A copy shares the mesh; its first `mesh()` makes it a copy of its own.
    MeshFilter(const MeshFilter& other)
        : Behaviour<MeshFilter>(other), sharedMesh_(other.sharedMesh_) {}

    // The mesh as assigned, possibly shared with other objects.
    const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // This object's own mesh: the shared one is copied on first use, so edits stay here.
    // Null when no mesh is assigned.
    std::shared_ptr<Mesh> mesh();
    // Assigns `mesh` as this object's own.
    void SetMesh(std::shared_ptr<Mesh> mesh);

  private:
    std::shared_ptr<Mesh> sharedMesh_;
    bool ownsMesh_ = false;
};

}  // namespace engine
