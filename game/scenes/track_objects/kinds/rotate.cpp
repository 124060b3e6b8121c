// rotate: a turnstile turning by "speed" (degrees per second about x, y, z). An "effect"
// ("dress+" or "dress-") makes the ring a trigger with that tag; without one it is scenery.
#include "game/run/rotate.h"

#include "engine/graphics/primitive_mesh.h"
#include "game/scenes/track_objects/track_object_kind.h"
#include "game/scenes/track_objects/track_object_parts.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace track_parts;

TRACK_OBJECT_KIND(rotate) {
    return {.name = "rotate",
            .fields = {ChoiceField("effect", "", EffectChoices()),
                       VectorField("speed", {0, 90, 0}, -3600, 3600)},
            .build = [](const ObjectData& data, engine::Transform* parent,
                        const engine::PathCreator*) -> GameObject& {
                return Turnstile(data, parent, [&](GameObject& prop) {
                    prop.AddComponent<Rotate>().speed = data.Vector("speed");
                });
            }};
}
