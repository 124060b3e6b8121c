// gate: a frame with a trigger the dancer passes through. "effect" ("dress+" grows the tutu,
// "dress-" shrinks it) is the trigger's tag; "width" the opening across the track. A plain
// object: the player switches its collider off when touched.
#include "engine/graphics/primitive_mesh.h"
#include "game/scenes/track_objects/track_object_kind.h"
#include "game/scenes/track_objects/track_object_parts.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace track_parts;

namespace {

GameObject& BuildGate(const ObjectData& data, engine::Transform* parent,
                      const engine::PathCreator*) {
    GameObject& gate = Child("Gate", parent);
    MakeGate(gate, data.Text("effect"), data.Number("width"));
    return gate;
}

}  // namespace

TRACK_OBJECT_KIND(gate) {
    return {.name = "gate",
            .fields = {ChoiceField("effect", "dress+", EffectChoices()).Required(),
                       NumberField("width", 2, 0.5f, 10)},
            .build = BuildGate};
}
