// cloud: a puff drifting along world x at "speed" units per second.
#include "game/run/cloud.h"

#include "engine/graphics/primitive_mesh.h"
#include "game/scenes/track_objects/track_object_kind.h"
#include "game/scenes/track_objects/track_object_parts.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace track_parts;

namespace {

void CloudLook(GameObject& cloud) {
    for (int i = 0; i < 3; ++i) {
        GameObject& puff = Child("Puff" + std::to_string(i), &cloud.transform());
        // The puffs sit at x -1.1, 0 and 1.1, and the middle one is raised by 0.4 to give a
        // rounded top.
        puff.transform().SetLocalPosition(
            {static_cast<float>(i - 1) * 1.1f, i == 1 ? 0.4f : 0.0f, 0});
        Show(puff, engine::PrimitiveMesh::Sphere(0.9f, 12, 8), Color::white());
    }
}

// The path is ignored, so a cloud is built the same with or without one; TrackObjects::Build then
// moves it, and the puffs follow as its children.
GameObject& BuildCloud(const ObjectData& data, engine::Transform* parent,
                       const engine::PathCreator*) {
    GameObject& cloud = Child("Cloud", parent);
    cloud.AddComponent<Cloud>().speed = data.Number("speed");
    CloudLook(cloud);
    return cloud;
}

}  // namespace

TRACK_OBJECT_KIND(cloud) {
    // Speed is 100 unless the entry gives it; a negative value reverses the drift.
    return {
        .name = "cloud", .fields = {NumberField("speed", 100, -1000, 1000)}, .build = BuildCloud};
}
