// hop: a little hopper that hops once when the player comes within 20 units: to "to"
// (relative to where it stands) in "duration" seconds, its height following "curve" (keys
// [t, value], straight lines between them: the height above the landing point as a multiple
// of the starting height difference). An "effect" makes the hopper a trigger with that tag.
#include "engine/graphics/primitive_mesh.h"
#include "game/run/animation_curve.h"
#include "game/run/jump.h"
#include "game/scenes/scene_events.h"
#include "game/scenes/track_objects/track_object_kind.h"
#include "game/scenes/track_objects/track_object_parts.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace track_parts;

namespace {

AnimationCurve HopCurve(const std::vector<CurveKey>& keys) {
    std::vector<Keyframe> frames;
    for (const CurveKey& key : keys) frames.push_back({key.t, key.value, 0, 0});
    return AnimationCurve::Linear(std::move(frames));
}

void HopLook(GameObject& hopper, const std::string& effect) {
    CastShadow(hopper, 0.45f);
    GameObject& look = Child("Look", &hopper.transform());
    look.transform().SetLocalPosition({0, 0.5f, 0});
    Show(look, engine::PrimitiveMesh::Sphere(0.5f, 12, 8),
         effect.empty() ? Color{0.5f, 0.8f, 1, 1} : EffectColor(effect));
}

GameObject& BuildHop(const ObjectData& data, engine::Transform* parent,
                     const engine::PathCreator*) {
    const std::string& effect = data.Text("effect");
    // The hop moves the hopper's local position, so "to" is measured from where it stands.
    GameObject& anchor = Child("HopAnchor", parent);
    GameObject& hopper = Child("Hopper", &anchor.transform());
    hopper.AddComponent<Jump>().jumpCurve = HopCurve(data.Curve("curve"));
    auto& trigger = hopper.AddComponent<HopWhenNear>();
    trigger.endValue = data.Vector("to");
    trigger.duration = data.Number("duration");
    HopLook(hopper, effect);
    if (!effect.empty())
        EffectVolume("HopBody", &hopper.transform(), effect, {1, 1, 1}, {0, 0.5f, 0});
    return anchor;
}

}  // namespace

TRACK_OBJECT_KIND(hop) {
    return {.name = "hop",
            .fields = {ChoiceField("effect", "", EffectChoices()),
                       VectorField("to", {0, 0, 0}, -100, 100), NumberField("duration", 1, 0, 10),
                       CurveField("curve", {{0, 1}, {0.5f, 2}, {1, 0}}, -10, 10)},
            .build = BuildHop};
}
