#pragma once
// A renderer whose mesh follows a rig's bones (the dancers' bodies).
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/renderer.h"

namespace engine {

class SkinnedMeshRenderer final : public Behaviour<SkinnedMeshRenderer, Renderer> {
  public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(const SkinnedMeshRenderer&) = default;

    std::shared_ptr<Mesh> sharedMesh;
    // The bones the mesh's vertices are bound to, in the mesh's bone order.
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;
};

}  // namespace engine
