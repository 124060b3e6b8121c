#pragma once
// What every drawn object has: material slots, shared with other renderers or owned by this one.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/graphics/material.h"

namespace engine {

class Renderer : public Component {
  public:
    using MaterialList = std::vector<std::shared_ptr<Material>>;

    // The slots as assigned; editing one of these edits it for everyone who shares it.
    const MaterialList& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(MaterialList materials);
    // Slot 0, or null when there are no slots.
    std::shared_ptr<Material> sharedMaterial() const;
    // Puts `material` in slot 0 (making the slot when there is none).
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // This renderer's own copies: every slot still shared is copied first (once), so edits
    // change this renderer only.
    const MaterialList& materials();
    // Slots already owned by this renderer stay its own; the others are shared.
    void SetMaterials(MaterialList materials);
    // Slot 0 as this renderer's own copy; null when there are no slots.
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> material);

    // Whether slot `index` holds a copy this renderer made.
    bool OwnsMaterial(std::size_t index) const;

  protected:
    Renderer() = default;
    // A copy shares every slot of the original, copies included.
    Renderer(const Renderer& other) : Component(other), materials_(other.materials_) {}

  private:
    bool Owned(const std::shared_ptr<Material>& material) const;
    std::shared_ptr<Material>& Instance(std::size_t index);
    void ForgetUnused();

    MaterialList materials_;
    MaterialList owned_;  // copies made by this renderer
};

}  // namespace engine
