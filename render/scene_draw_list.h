#pragma once
// What the 3D pass draws this frame, read from the scene: every active, enabled mesh
// renderer, skinned mesh renderer, text mesh and particle.
#include <glm/mat4x4.hpp>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/graphics/color.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/renderer.h"

namespace engine {
class Component;
class GameObject;
class World;
}  // namespace engine

namespace render {

struct MeshDraw {
    std::shared_ptr<engine::Mesh> mesh;
    glm::mat4 model{1};
    // One pass a slot, in slot order; a null slot draws in kMissingMaterialColor.
    engine::Renderer::MaterialList materials;
    int layer = 0;  // the object's layer, for what counts as ground under a shadow
};

struct WorldTextDraw {
    glm::mat4 model{1};
    std::string text;
    engine::Color color;
    float fontSize = 1;
    int anchor = 4;  // a TextAnchor as an index, UpperLeft = 0 ... LowerRight = 8
};

struct ParticleDraw {
    glm::vec3 position{0, 0, 0};
    float size = 1;
    engine::Color color;
    engine::ParticleShape shape = engine::ParticleShape::Spot;
};

// An object asking for a soft spot on the ground below it.
struct ShadowCasterDraw {
    glm::vec3 position{0, 0, 0};
    float radius = 0.5f;
    float opacity = 0.4f;
    float maxDrop = 8;
    float reachAbove = 0.5f;
    int layerMask = ~0;
};

struct SceneDrawList {
    std::vector<MeshDraw> meshes;
    std::vector<WorldTextDraw> texts;
    std::vector<ParticleDraw> particles;
    std::vector<ShadowCasterDraw> shadowCasters;
};

// The colour that makes a missing material plain to see.
inline constexpr engine::Color kMissingMaterialColor{1, 0, 1, 1};
// Particles fade out over this last share of their life.
inline constexpr float kParticleFadeShare = 0.3f;

// Objects under any of `leaveOut` are not drawn (the subjects of picture cameras).
SceneDrawList CollectScene(engine::World& world,
                           const std::unordered_set<const engine::GameObject*>& leaveOut = {});

// Adds the mesh `component` draws, when it is an enabled mesh or skinned mesh renderer
// with a mesh to draw; true when it is one of those kinds.
bool AddMeshOf(SceneDrawList& out, const engine::Component& component);

}  // namespace render
