// saw: a toothed blade standing across the track at blade height, turning about the track
// direction by "rotationSpeed" (degrees per frame) when "rotatable", sliding from x = -2 to
// +2 and back every 4 s when "movable", "offset" seconds ahead of the others. "blade"
// (Stinger, Cross, Gyro, Flower, Blade, Bloom) sets the number of teeth. The blade's trigger
// is tagged "dress-".
#include "game/run/saw.h"

#include <cmath>

#include "engine/graphics/mesh.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/physics/sphere_collider.h"
#include "game/run/base_class.h"
#include "game/run/get_enum.h"
#include "game/scenes/track_objects.h"
#include "game/scenes/track_objects/track_object_kind.h"
#include "game/scenes/track_objects/track_object_parts.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace track_parts;

namespace {

// Blade centre above the track: low enough for the tutu to meet it.
constexpr float kBladeHeight = 0.6f;
constexpr float kBladeRadius = 0.6f;

// A flat star of `teeth` points in the xy plane, `thickness` deep along z: the blade faces
// the dancer and turns about the track direction.
std::shared_ptr<engine::Mesh> SawBladeMesh(int teeth, float radius, float thickness) {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    int rim = teeth * 2;
    auto ring = [&](int i) {
        float angle = static_cast<float>(i) * 6.2831853f / static_cast<float>(rim);
        float r = i % 2 == 0 ? radius : radius * 0.78f;
        return Vector3(std::cos(angle) * r, std::sin(angle) * r, 0);
    };
    for (float side : {1.0f, -1.0f}) {
        int centre = static_cast<int>(vertices.size());
        vertices.push_back({0, 0, side * thickness / 2});
        for (int i = 0; i < rim; ++i)
            vertices.push_back(ring(i) + Vector3(0, 0, side * thickness / 2));
        for (int i = 0; i < rim; ++i) {
            int a = centre + 1 + i;
            int b = centre + 1 + (i + 1) % rim;
            // Front faces +z, back faces -z.
            if (side > 0)
                triangles.insert(triangles.end(), {centre, a, b});
            else
                triangles.insert(triangles.end(), {centre, b, a});
        }
    }
    for (int i = 0; i < rim; ++i) {
        Vector3 p = ring(i), q = ring((i + 1) % rim);
        int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(),
                        {p + Vector3(0, 0, thickness / 2), q + Vector3(0, 0, thickness / 2),
                         q - Vector3(0, 0, thickness / 2), p - Vector3(0, 0, thickness / 2)});
        triangles.insert(triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    auto mesh = std::make_shared<engine::Mesh>("SawBlade");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

// The blade's star and the slot it runs in across the track (wide when it slides).
void SawLook(GameObject& anchor, GameObject& blade, int teeth, bool movable) {
    Show(blade, SawBladeMesh(teeth, kBladeRadius, 0.06f), kMetal);
    GameObject& slot = Child("Slot", &anchor.transform());
    slot.transform().SetLocalPosition({0, 0.02f, 0});
    Show(slot, engine::PrimitiveMesh::Box({movable ? 4.6f : 1.4f, 0.04f, 0.12f}),
         {0.25f, 0.25f, 0.28f, 1});
}

GameObject& BuildSaw(const ObjectData& data, engine::Transform* parent,
                     const engine::PathCreator*) {
    // The saw slides across its anchor with its local y and z held at 0, so the anchor
    // carries the blade's height.
    GameObject& anchor = Child("SawAnchor", parent);
    GameObject& holder = Child("Holder", &anchor.transform());
    holder.transform().SetLocalPosition({0, kBladeHeight, 0});
    GameObject& saw = Child("Saw", &holder.transform());
    GameObject& blade = Child("Blade", &saw.transform());
    blade.SetTag(BaseClass::DRESS_DECREASE);
    auto& collider = blade.AddComponent<engine::SphereCollider>(kBladeRadius);
    collider.SetIsTrigger(true);
    auto& component = saw.AddComponent<Saw>();
    component.offset = data.Number("offset");
    component.rotationSpeed = data.Number("rotationSpeed");
    component.movable = data.Bool("movable");
    component.rotatable = data.Bool("rotatable");
    component._collider = &collider;
    const std::string& bladeType = data.Text("blade");
    auto& kind = saw.AddComponent<GetEnum>();
    for (const auto& entry : EnumNames(BladeType{}))
        if (entry.name == bladeType) kind.bladeType = entry.value;
    SawLook(anchor, blade, TrackObjects::BladeTeeth(bladeType), component.movable);
    return anchor;
}

}  // namespace

int TrackObjects::BladeTeeth(const std::string& blade) {
    for (const auto& entry : EnumNames(BladeType{}))
        if (entry.name == blade) {
            switch (entry.value) {
                case BladeType::Stinger:
                    return 5;
                case BladeType::Cross:
                    return 4;
                case BladeType::Gyro:
                    return 8;
                case BladeType::Flower:
                    return 10;
                case BladeType::Blade:
                    return 12;
                case BladeType::Bloom:
                    return 16;
            }
        }
    return 12;
}

TRACK_OBJECT_KIND(saw) {
    return {
        .name = "saw",
        .fields = {NumberField("offset", 0, -1000, 1000), NumberField("rotationSpeed", 5, -90, 90),
                   BoolField("movable", false), BoolField("rotatable", true),
                   ChoiceField("blade", "Blade",
                               {"Stinger", "Cross", "Gyro", "Flower", "Blade", "Bloom"})},
        .build = BuildSaw};
}
