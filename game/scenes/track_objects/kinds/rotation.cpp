// rotation: a turnstile turning by "speed" (degrees per second about the vertical), shifted
// at random by up to 20 when the level starts. An "effect" makes the ring a trigger with
// that tag; without one it is scenery.
#include "game/run/rotation.h"

#include "engine/graphics/primitive_mesh.h"
#include "game/scenes/track_objects/track_object_kind.h"
#include "game/scenes/track_objects/track_object_parts.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace track_parts;

TRACK_OBJECT_KIND(rotation) {
    return {.name = "rotation",
            .fields = {ChoiceField("effect", "", EffectChoices()),
                       NumberField("speed", 90, -3600, 3600)},
            .build = [](const ObjectData& data, engine::Transform* parent,
                        const engine::PathCreator*) -> GameObject& {
                return Turnstile(data, parent, [&](GameObject& prop) {
                    prop.AddComponent<Rotation>().speed = data.Number("speed");
                });
            }};
}
