/*
 * Works out which picture cameras are live, what each one draws and from where it looks.
 * CollectPictureScene and FramePicture walk subjects with the same AddSubtree rules, the first to
 * build a draw list and the second to measure bounds, so a change there moves both the content and
 * the framing. PictureSubjects gives the roots for a main view to leave out. Object references
 * that give null are skipped throughout.
 */
#include "render/picture_scene.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace render {
namespace {

using ObjectSet = std::unordered_set<const engine::GameObject*>;

// Order and duplicates are lost here, which suits the lookups in AddSubtree; Live is the one that
// keeps them.
ObjectSet SetOf(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    ObjectSet set;
    for (const auto& ref : objects)
        if (const engine::GameObject* object = ref.get()) set.insert(object);
    return set;
}

// A subject and its children: an object is drawn when it is shown, or active and not hidden.
void AddSubtree(SceneDrawList& out, const engine::GameObject& object, const ObjectSet& show,
                const ObjectSet& hide, bool root) {
    // `show` beats `hide`, and a root counts as active whatever its own flag says. An object that
    // fails takes its whole subtree with it, so a shown child under a hidden parent is not
    // reached.
    bool drawn = show.count(&object) || ((root || object.activeSelf()) && !hide.count(&object));
    if (!drawn) return;
    // Only mesh and skinned mesh renderers add anything; texts, particles and blob shadows do not
    // get into a picture.
    for (const auto& owned : object.components()) AddMeshOf(out, *owned);
    for (const engine::Transform* child : object.transform().children())
        AddSubtree(out, child->gameObject(), show, hide, false);
}

// World-space bounds of the meshes drawn under `roots`.
bool MeshBounds(const std::vector<const engine::GameObject*>& roots, const ObjectSet& show,
                const ObjectSet& hide, glm::vec3& low, glm::vec3& high) {
    // When nothing is drawn the result is false and low and high are left as they were.
    SceneDrawList meshes;
    for (const engine::GameObject* root : roots) AddSubtree(meshes, *root, show, hide, true);
    bool any = false;
    for (const MeshDraw& draw : meshes.meshes) {
        const engine::Bounds& b = draw.mesh->bounds();
        // The corner's three bits choose the signs of x, y and z: 5 is binary 101, so +x, -y, +z.
        // All eight are needed because the model matrix may rotate the box.
        for (int corner = 0; corner < 8; ++corner) {
            glm::vec3 local =
                b.center + b.extents * glm::vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1,
                                                 corner & 4 ? 1 : -1);
            glm::vec3 world(draw.model * glm::vec4(local, 1));
            // The first corner sets both ends, so the caller's starting values do not widen the
            // box.
            low = any ? glm::min(low, world) : world;
            high = any ? glm::max(high, world) : world;
            any = true;
        }
    }
    return any;
}

// Keeps the list's order, which FramePicture relies on when it takes the first subject's rotation.
std::vector<const engine::GameObject*> Live(
    const std::vector<engine::Ref<engine::GameObject>>& refs) {
    std::vector<const engine::GameObject*> out;
    for (const auto& ref : refs)
        if (const engine::GameObject* object = ref.get()) out.push_back(object);
    return out;
}

}  // namespace

std::vector<const engine::PictureCamera*> PictureCameras(engine::World& world) {
    std::vector<const engine::PictureCamera*> cameras;
    for (engine::GameObject* object : world.Objects()) {
        if (!object->activeInHierarchy() || object->isTemplate()) continue;
        if (auto* camera = object->GetComponent<engine::PictureCamera>())
            if (camera->enabled() && !camera->pictureName.empty()) cameras.push_back(camera);
    }
    return cameras;
}

// Holds the subjects themselves, not their children; CollectScene finds those by walking up the
// parents.
ObjectSet PictureSubjects(engine::World& world) {
    ObjectSet subjects;
    for (engine::GameObject* object : world.Objects())
        if (auto* camera = object->GetComponent<engine::PictureCamera>())
            for (const auto& subject : camera->subjects)
                if (const engine::GameObject* target = subject.get()) subjects.insert(target);
    return subjects;
}

SceneDrawList CollectPictureScene(const engine::PictureCamera& camera) {
    SceneDrawList out;
    ObjectSet show = SetOf(camera.show), hide = SetOf(camera.hide);
    for (const engine::GameObject* subject : Live(camera.subjects))
        AddSubtree(out, *subject, show, hide, true);
    // Swaps run in list order on the slot as it stands, so A to B followed by B to C ends at C.
    // Empty slots are left alone.
    for (MeshDraw& draw : out.meshes)
        for (auto& slot : draw.materials)
            for (const auto& swap : camera.swaps)
                if (slot && slot == swap.from) slot = swap.to;
    return out;
}

CameraView FramePicture(const engine::PictureCamera& camera) {
    CameraView view;
    view.fieldOfView = camera.fieldOfView;
    std::vector<const engine::GameObject*> subjects = Live(camera.subjects);
    std::vector<const engine::GameObject*> focus = Live(camera.focus);
    // With no live focus, the camera frames all its subjects.
    if (focus.empty()) focus = subjects;
    // The focus is measured as if shown, so a hidden piece can still say where to look.
    glm::vec3 low{0}, high{0};
    ObjectSet show = SetOf(camera.show), hide = SetOf(camera.hide);
    // Only the focus objects themselves are forced in. Their children still follow the show and
    // hide lists.
    for (const engine::GameObject* object : focus) {
        show.insert(object);
        hide.erase(object);
    }
    // With nothing to measure, the view looks at the origin with smallestRadius as its size.
    if (!MeshBounds(focus, show, hide, low, high)) low = high = glm::vec3(0);
    glm::vec3 centre = (low + high) * 0.5f;
    // Half the box's diagonal, the radius of the sphere around it: a box of 2 by 2 by 1 has a
    // diagonal of 3 and a radius of 1.5.
    float radius = std::max(glm::length(high - low) * 0.5f, camera.smallestRadius);

    glm::vec3 direction = camera.viewDirection;
    // The direction is relative to the first live subject, so the view turns along with it.
    if (!subjects.empty()) direction = subjects.front()->transform().rotation() * direction;
    // Normalising a zero vector would give NaN, so a direction with no length falls back to +z.
    if (glm::length(direction) < 1e-6f) direction = {0, 0, 1};
    direction = glm::normalize(direction);
    float halfAngle = glm::radians(camera.fieldOfView * 0.5f);
    // Radius 1.5, a 90 degree field of view (tangent 1) and a fill of 0.75 give a distance of 2.
    // The floor keeps a tiny angle or fill from dividing by zero.
    float distance = radius / std::max(std::tan(halfAngle) * camera.fill, 1e-3f);
    view = CameraView::LookingAt(centre - direction * distance, centre);
    // LookingAt replaced the whole view, so the field of view has to be set again.
    view.fieldOfView = camera.fieldOfView;
    // The clip planes leave room around the sphere for subjects larger than the focus. In the
    // example above, 2 - 3 is negative, so near becomes 0.01, and far is 2 + 6 = 8. A perspective
    // near plane must stay above zero.
    view.nearClip = std::max(distance - radius * 2, 0.01f);
    view.farClip = distance + radius * 4;
    return view;
}

}  // namespace render
