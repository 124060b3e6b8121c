/*
 * Keeps a list of material slots and, beside it, the list of copies this renderer has made.
 * Reading through the non-const accessors replaces a shared material with a private copy at that
 * moment, while the setters only store what they are given. Every setter ends by pruning the
 * copies that no slot uses any longer.
 */
#include "engine/graphics/renderer.h"

#include <algorithm>

namespace engine {

void Renderer::SetSharedMaterials(MaterialList materials) {
    materials_ = std::move(materials);
    ForgetUnused();
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty())
        materials_.push_back(std::move(material));
    else
        materials_.front() = std::move(material);
    ForgetUnused();
}

const Renderer::MaterialList& Renderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i) Instance(i);
    return materials_;
}

void Renderer::SetMaterials(MaterialList materials) {
    materials_ = std::move(materials);
    ForgetUnused();
}

std::shared_ptr<Material> Renderer::material() {
    if (materials_.empty()) return nullptr;
    return Instance(0);
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
}

bool Renderer::OwnsMaterial(std::size_t index) const {
    return index < materials_.size() && Owned(materials_[index]);
}

bool Renderer::Owned(const std::shared_ptr<Material>& material) const {
    return material && std::find(owned_.begin(), owned_.end(), material) != owned_.end();
}

// Needs a valid index. Null slots stay null, and a material shared by two slots gets a separate
// copy for each. The returned reference points into `materials_`, so it must not outlive a change
// to that list.
std::shared_ptr<Material>& Renderer::Instance(std::size_t index) {
    std::shared_ptr<Material>& slot = materials_[index];
    if (slot && !Owned(slot)) {
        auto copy = std::make_shared<Material>(*slot);
        copy->name = slot->name + " (Instance)";
        slot = copy;
        owned_.push_back(std::move(copy));
    }
    return slot;
}

// Must run after the slots change. A copy dropped here counts as shared if it is assigned again
// later, and is then copied anew.
void Renderer::ForgetUnused() {
    std::erase_if(owned_, [&](const std::shared_ptr<Material>& material) {
        return std::find(materials_.begin(), materials_.end(), material) == materials_.end();
    });
}

}  // namespace engine
