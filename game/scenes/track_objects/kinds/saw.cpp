// saw: a toothed blade standing across the track at blade height, turning about the track
// direction by "rotationSpeed" (degrees per frame) when "rotatable", sliding from x = -2 to
// +2 and back every 4 s when "movable", "offset" seconds ahead of the others. "blade"
// (Stinger, Cross, Gyro, Flower, Blade, Bloom) sets the number of teeth. The blade's trigger
// is tagged "dress-".
#include "game/run/saw.h"

#include <cmath>

#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/physics/sphere_collider.h"
#include "game/run/base_class.h"
#include "game/run/get_enum.h"
#include "game/scenes/art/prop_shapes.h"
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

// The steel blade with its raked teeth and red hub, glinting as it turns, its shadow, and
// the striped rail it runs in across the track (wide when it slides).
void SawLook(GameObject& anchor, GameObject& saw, GameObject& blade, int teeth, bool movable) {
    auto& renderer = Show(blade, art::SawBladeMesh(teeth, kBladeRadius, 0.07f), Color::white());
    renderer.sharedMaterial()->SetFloat(engine::Material::kGlossiness, 1);
    CastShadow(saw, kBladeRadius * 0.8f);
    GameObject& slot = Child("Slot", &anchor.transform());
    slot.transform().SetLocalPosition({0, 0.02f, 0});
    Show(slot, art::HazardRailMesh(movable ? 4.8f : 1.6f, 0.22f), Color::white());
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
    SawLook(anchor, saw, blade, TrackObjects::BladeTeeth(bladeType), component.movable);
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
