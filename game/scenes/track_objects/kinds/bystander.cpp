// bystander: a figure that falls over as one rag doll, pushed 45 along world +z, when
// anything bumps into it.
#include "engine/graphics/primitive_mesh.h"
#include "engine/physics/capsule_collider.h"
#include "game/run/people.h"
#include "game/scenes/track_objects/track_object_kind.h"
#include "game/scenes/track_objects/track_object_parts.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace track_parts;

namespace {

GameObject& BuildBystander(const ObjectData&, engine::Transform* parent,
                           const engine::PathCreator*) {
    GameObject& figure = Child("Bystander", parent);
    // Standing, she is this one solid capsule; anything that bumps into it knocks her over.
    auto& collider = figure.AddComponent<engine::CapsuleCollider>();
    collider.SetRadius(0.45f);
    collider.SetHeight(1.9f);
    collider.SetCenter({0, 0.95f, 0});
    StandingFigure(figure, {0.4f, 0.6f, 0.9f, 1});
    figure.AddComponent<People>();
    return figure;
}

}  // namespace

TRACK_OBJECT_KIND(bystander) {
    return {.name = "bystander", .fields = {}, .build = BuildBystander, .faceDancer = 180};
}
