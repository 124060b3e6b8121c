/*
 * Turns the live objects of a world into flat lists of meshes, texts, particles and shadow
 * casters. CollectScene filters objects, then sorts each component by its exact type; AddMeshOf
 * handles the two mesh renderers and is also the entry point for code that walks objects in its
 * own way. Entries that could not show, such as an empty mesh or a fully clear text, are dropped
 * here.
 */
#include "render/scene_draw_list.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/graphics/blob_shadow.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/skinned_mesh_renderer.h"
#include "engine/graphics/text_mesh.h"

namespace render {
namespace {

bool Drawable(const std::shared_ptr<engine::Mesh>& mesh) {
    return mesh && mesh->vertexCount() > 0 && !mesh->triangles().empty();
}

// The matrix is taken at the moment of collecting, so later movement does not reach the list. The
// list shares ownership of the mesh. No material slots means no passes, so such a renderer adds
// nothing.
void AddMesh(SceneDrawList& out, const engine::Renderer& renderer,
             std::shared_ptr<engine::Mesh> mesh) {
    if (!Drawable(mesh) || renderer.sharedMaterials().empty()) return;
    out.meshes.push_back({std::move(mesh), renderer.transform().localToWorldMatrix(),
                          renderer.sharedMaterials(), renderer.gameObject().layer()});
}

// Every particle ends up in world space. Only the position goes through the matrix; the size
// ignores the object's scale.
void AddParticles(SceneDrawList& out, const engine::ParticleSystem& system) {
    bool local = system.simulationSpace == engine::SimulationSpace::Local;
    glm::mat4 toWorld = system.transform().localToWorldMatrix();
    for (const auto& p : system.particles()) {
        // Full until the last share of life, then falling to 0. With a lifetime of 2 and a share
        // of 0.3 the fade lasts 0.6, so at age 1.7 it is 0.3 / 0.6 = 0.5. A lifetime of 0 or less
        // gives 0, and the particle is dropped below.
        float left = p.lifetime > 0 ? (p.lifetime - p.age) / (p.lifetime * kParticleFadeShare) : 0;
        engine::Color color = p.color;
        color.a *= std::clamp(left, 0.0f, 1.0f);
        float size = p.size;
        // Size runs evenly from full at birth to endSizeShare at death: a share of 0.5 at half the
        // lifetime gives 1 - 0.5 * 0.5 = 0.75.
        if (p.lifetime > 0)
            size *= 1 + (system.endSizeShare - 1) * std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        if (color.a <= 0 || size <= 0) continue;
        glm::vec3 at = local ? glm::vec3(toWorld * glm::vec4(p.position, 1)) : p.position;
        out.particles.push_back({at, size, color, system.shape});
    }
}

// The walk starts at the object itself, so a root counts as being under itself.
bool Under(const engine::GameObject& object,
           const std::unordered_set<const engine::GameObject*>& roots) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (roots.count(&t->gameObject())) return true;
    return false;
}

}  // namespace

// The result says whether the kind was recognised, not whether a mesh was added: a disabled
// renderer still gives true. typeid matches the exact class, so a class derived from either
// renderer gives false.
bool AddMeshOf(SceneDrawList& out, const engine::Component& component) {
    const std::type_info& type = typeid(component);
    if (type == typeid(engine::MeshRenderer)) {
        if (component.destroyed() || !component.enabled()) return true;
        // Without a MeshFilter on the same object there is no mesh, and nothing is added.
        if (auto* filter = component.gameObject().GetComponent<engine::MeshFilter>())
            AddMesh(out, static_cast<const engine::MeshRenderer&>(component), filter->sharedMesh());
        return true;
    }
    if (type == typeid(engine::SkinnedMeshRenderer)) {
        if (component.destroyed() || !component.enabled()) return true;
        auto& skinned = static_cast<const engine::SkinnedMeshRenderer&>(component);
        AddMesh(out, skinned, skinned.sharedMesh);
        return true;
    }
    return false;
}

SceneDrawList CollectScene(engine::World& world,
                           const std::unordered_set<const engine::GameObject*>& leaveOut) {
    SceneDrawList out;
    for (engine::GameObject* object : world.Objects()) {
        if (!object->activeInHierarchy() || object->isTemplate()) continue;
        // The empty test spares each object the walk up its parents when nothing is left out.
        if (!leaveOut.empty() && Under(*object, leaveOut)) continue;
        for (const auto& owned : object->components()) {
            const engine::Component* component = owned.get();
            // AddMeshOf repeats this test for callers that do not make it; here it also covers
            // texts, particles and shadows.
            if (component->destroyed() || !component->enabled()) continue;
            const std::type_info& type = typeid(*component);
            if (AddMeshOf(out, *component)) continue;
            if (type == typeid(engine::TextMesh)) {
                auto& text = static_cast<const engine::TextMesh&>(*component);
                if (text.text.empty() || text.fontSize <= 0 || text.color.a <= 0) continue;
                out.texts.push_back({object->transform().localToWorldMatrix(), text.text,
                                     text.color, text.fontSize, static_cast<int>(text.anchor)});
            } else if (type == typeid(engine::ParticleSystem)) {
                AddParticles(out, static_cast<const engine::ParticleSystem&>(*component));
            } else if (type == typeid(engine::BlobShadow)) {
                auto& shadow = static_cast<const engine::BlobShadow&>(*component);
                if (shadow.radius <= 0 || shadow.opacity <= 0) continue;
                // Only the caster is recorded. PlaceShadows finds the ground when the list is
                // drawn.
                out.shadowCasters.push_back({object->transform().position(), shadow.radius,
                                             shadow.opacity, shadow.maxDrop, shadow.reachAbove,
                                             shadow.layerMask});
            }
        }
    }
    return out;
}

}  // namespace render
