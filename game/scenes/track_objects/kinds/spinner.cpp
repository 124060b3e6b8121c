// spinner: a turnstile turning by "speed" (degrees per second about x, y, z). An "effect"
// makes the ring a trigger with that tag; without one it is scenery.
#include "engine/graphics/primitive_mesh.h"
#include "game/run/spin_controller.h"
#include "game/scenes/track_objects/track_object_kind.h"
#include "game/scenes/track_objects/track_object_parts.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace track_parts;

TRACK_OBJECT_KIND(spinner) {
    return {.name = "spinner",
            .fields = {ChoiceField("effect", "", EffectChoices()),
                       VectorField("speed", {0, 1, 0}, -3600, 3600)},
            .build = [](const ObjectData& data, engine::Transform* parent,
                        const engine::PathCreator*) -> GameObject& {
                return Turnstile(data, parent, [&](GameObject& prop) {
                    prop.AddComponent<SpinController>().spinRate = data.Vector("speed");
                });
            }};
}
