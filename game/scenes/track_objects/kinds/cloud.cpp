// cloud: a puff drifting along world x at "speed" units per second.
#include "game/run/cloud.h"

#include <iterator>
#include <string>

#include "engine/graphics/primitive_mesh.h"
#include "game/scenes/track_objects/track_object_kind.h"
#include "game/scenes/track_objects/track_object_parts.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace track_parts;

namespace {

// Flattened puffs that glow a little, so the shading under them stays a soft lilac white
// instead of reading as grey balls against the sky.
void CloudLook(GameObject& cloud) {
    struct Puff {
        float x, y, radius;
    };
    constexpr Puff kPuffs[] = {
        {-1.6f, -0.1f, 0.7f}, {-0.6f, 0.25f, 1.0f}, {0.6f, 0.35f, 1.1f}, {1.7f, 0, 0.75f}};
    for (std::size_t i = 0; i < std::size(kPuffs); ++i) {
        const Puff& p = kPuffs[i];
        GameObject& puff = Child("Puff" + std::to_string(i), &cloud.transform());
        puff.transform().SetLocalPosition({p.x, p.y, 0});
        puff.transform().SetLocalScale({1, 0.65f, 0.8f});
        Show(puff, engine::PrimitiveMesh::Sphere(p.radius, 12, 8), Color::white(),
             Color(0.5f, 0.47f, 0.55f));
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
