// damper: a volume "size" that slows the bodies inside it, each physics step keeping
// "retainRate" of their speed while "shouldDamp", and of their spin too when
// "shouldDampRotation".
#include "engine/graphics/primitive_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/run/auto_damper.h"
#include "game/run/overlap_detection.h"
#include "game/scenes/track_objects/track_object_kind.h"
#include "game/scenes/track_objects/track_object_parts.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace track_parts;

namespace {

// A faint sheet on the ground over the volume's floor.
void DamperLook(GameObject& volume, Vector3 size) {
    GameObject& look = Child("Look", &volume.transform());
    look.transform().SetLocalPosition({0, 0.01f, 0});
    Show(look, engine::PrimitiveMesh::Box({size.x, 0.02f, size.z}), {0.5f, 0.7f, 1, 0.35f});
}

GameObject& BuildDamper(const ObjectData& data, engine::Transform* parent,
                        const engine::PathCreator*) {
    Vector3 size = data.Vector("size");
    GameObject& volume = Child("Damper", parent);
    volume.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    volume.AddComponent<engine::BoxCollider>(size, Vector3(0, size.y / 2, 0)).SetIsTrigger(true);
    auto& overlap = volume.AddComponent<OverlapDetection>();
    auto& damper = volume.AddComponent<AutoDamper>();
    damper.ovDetect = &overlap;
    damper.retainRate = data.Number("retainRate");
    damper.shouldDamp = data.Bool("shouldDamp");
    damper.shouldDampRotation = data.Bool("shouldDampRotation");
    DamperLook(volume, size);
    return volume;
}

}  // namespace

TRACK_OBJECT_KIND(damper) {
    return {.name = "damper",
            .fields = {VectorField("size", {4, 2, 4}, 0.1f, 100),
                       NumberField("retainRate", 0.65f, 0, 1), BoolField("shouldDamp", true),
                       BoolField("shouldDampRotation", false)},
            .build = BuildDamper};
}
