/*
 * Stores one object's components and finds them by type: on the object itself, down its transform
 * tree, or up through its parents. Lookups go through dynamic_cast, so asking for a base class
 * also matches components derived from it, and they pass over components marked destroyed that are
 * still in the vector. A new component becomes the property of its object first and is then
 * announced to the world by Attach.
 */
#pragma once
// Game objects: a transform, a name, a tag, a layer, activation and components.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class World;

class GameObject final : public Object {
  public:
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    Transform& transform() const { return *transform_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool isTemplate() const { return isTemplate_; }
    // Build index of the scene the object belongs to; -1 once it survives scene loads.
    int scene() const { return scene_; }

    // The reference taken before the move stays valid: moving the unique_ptr, or growing the
    // vector later, does not move the component itself.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    // The first live match in order of attachment wins; null if there is none.
    template <class T>
    T* GetComponent() const {
        for (auto& component : components_)
            if (!component->destroyed())
                if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& component : components_)
            if (!component->destroyed())
                if (auto* typed = dynamic_cast<T*>(component.get())) out.push_back(typed);
        return out;
    }

    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search of its whole branch, since its children are not
        // visited either. Templates pass whatever their active flag says.
        if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
        if (auto* own = GetComponent<T>()) return own;
        for (Transform* child : transform_->children())
            if (auto* found = child->gameObject().GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        // One vector is handed down the recursion, so results arrive in visiting order without
        // joining lists.
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    template <class T>
    T* GetComponentInParent() const {
        // The walk starts at this object's own transform, so a component here wins over one on a
        // parent. Activation is not considered.
        for (Transform* t = transform_; t; t = t->parent())
            if (auto* found = t->gameObject().GetComponent<T>()) return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class World;
    friend class Transform;
    friend class Component;
    GameObject(World& world, std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return;
        for (T* found : GetComponents<T>()) out.push_back(found);
        for (Transform* child : transform_->children())
            child->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Starts false although activeSelf_ starts true, so a new object does not count as active in
    // the hierarchy until this is set.
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    int scene_ = -1;
    std::size_t worldIndex_ = 0;
    // Not owned through this pointer, and null until set after construction; transform() and the
    // child searches dereference it unchecked.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// Defined here because it needs the complete GameObject. AddComponent sets the owner after
// construction, so a component's constructor cannot use this.
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
