// ragdoll: a figure with a floating name "nameTag" that the dancer knocks over with a push of
// "push" towards where she is heading; the name disappears.
#include "game/run/ragdoll.h"

#include "engine/graphics/primitive_mesh.h"
#include "engine/graphics/text_mesh.h"
#include "engine/physics/box_collider.h"
#include "game/run/stick_to.h"
#include "game/scenes/scene_events.h"
#include "game/scenes/track_objects/track_object_kind.h"
#include "game/scenes/track_objects/track_object_parts.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace track_parts;

namespace {

GameObject& BuildRagdoll(const ObjectData& data, engine::Transform* parent,
                         const engine::PathCreator* path) {
    GameObject& anchor = Child("RagdollAnchor", parent);
    GameObject& figure = Child("Figure", &anchor.transform());
    GameObject& body = StandingFigure(figure, {0.9f, 0.6f, 0.3f, 1});
    // The name and the trigger stay outside the figure: falling switches off every collider
    // of the figure and leaves the name floating where the head was.
    GameObject& tag = Child("NameTag", &anchor.transform());
    GameObject& label = Child("Label", &tag.transform());
    label.transform().SetLocalPosition({0, 0.5f, 0});
    label.AddComponent<engine::TextMesh>(data.Text("nameTag")).fontSize = 0.5f;
    tag.AddComponent<StickTo>().target = body.transform().Find("Head");
    auto& ragdoll = figure.AddComponent<Ragdoll>();
    ragdoll.nameTag = &tag;
    GameObject& knock = Child("Knock", &anchor.transform());
    knock.AddComponent<engine::BoxCollider>(Vector3(1.2f, 2, 1.2f), Vector3(0, 1, 0))
        .SetIsTrigger(true);
    auto& knocker = knock.AddComponent<KnockOnContact>();
    knocker.ragdoll = &ragdoll;
    // The dancer pushes the doll the way she is heading where it stands.
    Vector3 push(0, 0, data.Number("push"));
    knocker.force = path ? path->GetRotationAtDistance(data.at) * push : push;
    return anchor;
}

}  // namespace

TRACK_OBJECT_KIND(ragdoll) {
    return {.name = "ragdoll",
            .fields = {TextField("nameTag", ""), NumberField("push", 45, 0, 1000)},
            .build = BuildRagdoll,
            .faceDancer = 180};
}
