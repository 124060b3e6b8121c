// swing: a weight hanging from a gantry, sliding across between x = -2 and +2 in step with
// every other swing; its weight is a trigger tagged "effect" (default "dress-").
#include "game/run/swing.h"

#include "engine/graphics/primitive_mesh.h"
#include "game/scenes/track_objects/track_object_kind.h"
#include "game/scenes/track_objects/track_object_parts.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace track_parts;

namespace {

// The weight on its rope and the gantry it runs along.
void SwingLook(GameObject& anchor, GameObject& swing, GameObject& head, const std::string& effect) {
    GameObject& look = Child("Look", &head.transform());
    look.transform().SetLocalPosition({0, 0.9f, 0});
    Show(look, engine::PrimitiveMesh::Sphere(0.6f), EffectColor(effect));
    CastShadow(swing, 0.55f);
    GameObject& rope = Child("Rope", &swing.transform());
    rope.transform().SetLocalPosition({0, 2.8f, 0});
    Show(rope, engine::PrimitiveMesh::Cylinder(0.04f, 3.0f), Color::white());
    GameObject& beam = Child("Beam", &anchor.transform());
    beam.transform().SetLocalPosition({0, 4.3f, 0});
    Show(beam, engine::PrimitiveMesh::Box({5.4f, 0.2f, 0.2f}), kMetal);
    for (float side : {-1.0f, 1.0f}) {
        GameObject& post = Child(side < 0 ? "PostL" : "PostR", &anchor.transform());
        post.transform().SetLocalPosition({side * 2.7f, 2.15f, 0});
        Show(post, engine::PrimitiveMesh::Cylinder(0.1f, 4.3f), kMetal);
    }
}

GameObject& BuildSwing(const ObjectData& data, engine::Transform* parent,
                       const engine::PathCreator*) {
    const std::string& effect = data.Text("effect");
    GameObject& anchor = Child("SwingAnchor", parent);
    GameObject& swing = Child("Swing", &anchor.transform());
    swing.AddComponent<Swing>();
    GameObject& head =
        EffectVolume("SwingHead", &swing.transform(), effect, {1.2f, 1.2f, 0.6f}, {0, 0.9f, 0});
    SwingLook(anchor, swing, head, effect);
    return anchor;
}

}  // namespace

TRACK_OBJECT_KIND(swing) {
    return {.name = "swing",
            .fields = {ChoiceField("effect", "dress-", EffectChoices())},
            .build = BuildSwing};
}
