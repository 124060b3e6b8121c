#pragma once
// The renderer of an object whose mesh comes from its MeshFilter.
#include <memory>
#include <utility>

#include "engine/graphics/renderer.h"

namespace engine {

class MeshRenderer final : public Behaviour<MeshRenderer, Renderer> {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> material) {
        SetSharedMaterial(std::move(material));
    }
    MeshRenderer(const MeshRenderer&) = default;
};

}  // namespace engine
