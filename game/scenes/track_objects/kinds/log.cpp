// log: a log "width" long lying across the track, turning at 100 degrees per second about the
// vertical; a trigger tagged "effect" (default "dress-").
#include "engine/graphics/primitive_mesh.h"
#include "game/run/rotate_log.h"
#include "game/scenes/track_objects/track_object_kind.h"
#include "game/scenes/track_objects/track_object_parts.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace track_parts;

namespace {

void LogLook(GameObject& body, float width) {
    GameObject& look = Child("Look", &body.transform());
    look.transform().SetLocalPosition({0, 0.4f, 0});
    look.transform().SetLocalEulerAngles({0, 0, 90});
    Show(look, engine::PrimitiveMesh::Cylinder(0.3f, width), kWood);
    // Its shadow turns with it: a row of soft spots along its length.
    for (float at : {-0.35f, 0.0f, 0.35f}) {
        GameObject& spot = Child("Shadow", &body.transform());
        spot.transform().SetLocalPosition({at * width, 0.4f, 0});
        CastShadow(spot, 0.45f);
    }
}

GameObject& BuildLog(const ObjectData& data, engine::Transform* parent,
                     const engine::PathCreator*) {
    float width = data.Number("width");
    GameObject& log = Child("Log", parent);
    log.AddComponent<RotateLog>();
    GameObject& body = EffectVolume("LogBody", &log.transform(), data.Text("effect"),
                                    {width, 0.6f, 0.6f}, {0, 0.4f, 0});
    LogLook(body, width);
    return log;
}

}  // namespace

TRACK_OBJECT_KIND(log) {
    return {.name = "log",
            .fields = {ChoiceField("effect", "dress-", EffectChoices()),
                       NumberField("width", 4, 0.5f, 10)},
            .build = BuildLog};
}
