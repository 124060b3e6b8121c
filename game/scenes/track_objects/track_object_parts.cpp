/*
 * Builds the track's props out of engine primitives. Child creates a named object and Show gives
 * it a mesh in a fresh material; the larger builders repeat that pair for each visible piece. The
 * effect text serves twice: it becomes the tag of the trigger object and picks the colour, so what
 * a prop shows and what it does come from one value. MakeGate puts the trigger on the gate itself
 * and leaves the visible pieces to GateLook, which can also be called alone for a gate without a
 * trigger.
 */
#include "game/scenes/track_objects/track_object_parts.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/world.h"
#include "engine/graphics/blob_shadow.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "game/run/base_class.h"
#include "game/scenes/art/mesh_builder.h"
#include "game/scenes/art/prop_shapes.h"
#include "game/scenes/dancer_figure.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace track_parts {

namespace {

// A bystander is one body: she topples as a whole instead of flying apart.
constexpr float kFigureMass = 5;

}  // namespace

GameObject& Child(const std::string& name, engine::Transform* parent) {
    return engine::CreateGameObject(name, parent);
}

// The material copies the object's name at this moment, so renaming the object later does not
// rename the material. Colour and emission live in the material, not the mesh.
engine::MeshRenderer& Show(GameObject& object, std::shared_ptr<engine::Mesh> mesh, Color color,
                           Color emission) {
    object.AddComponent<engine::MeshFilter>(std::move(mesh));
    auto material = std::make_shared<engine::Material>(object.name(), color);
    material->emissionColor = emission;
    return object.AddComponent<engine::MeshRenderer>(std::move(material));
}

void CastShadow(GameObject& object, float radius) {
    auto& shadow = object.AddComponent<engine::BlobShadow>(radius);
    shadow.opacity = 0.3f;
    // Only these two layers are in the mask, so a track surface on another layer is left out of
    // it.
    shadow.layerMask = engine::LayerMask::GetMask({"Ground", "Ice"});
}

Color EffectColor(const std::string& effect) {
    // Any text but DRESS_INCREASE gives the shrink colour, the empty one included, so a caller
    // whose effect is optional has to test for empty first, as Turnstile does.
    return effect == BaseClass::DRESS_INCREASE ? kGrowColor : kShrinkColor;
}

GameObject& EffectVolume(const std::string& name, engine::Transform* parent,
                         const std::string& effect, const Vector3& size, const Vector3& center) {
    GameObject& volume = Child(name, parent);
    // Tag and collider sit on the same object, so whatever meets the trigger can read the effect
    // from the object it met.
    volume.SetTag(effect);
    volume.AddComponent<engine::BoxCollider>(size, center).SetIsTrigger(true);
    return volume;
}

void MakeGate(GameObject& gate, const std::string& effect, float width) {
    gate.SetTag(effect);
    // The box is 2.6 high and centred at 1.3, so it reaches from the gate's origin up to 2.6, the
    // same height as the glass panel. It is 0.4 deep against the panel's 0.05.
    gate.AddComponent<engine::BoxCollider>(Vector3(width, 2.6f, 0.4f), Vector3(0, 1.3f, 0))
        .SetIsTrigger(true);
    GateLook(gate, effect, width);
}

void GateLook(GameObject& gate, const std::string& effect, float width) {
    bool grow = effect == BaseClass::DRESS_INCREASE;
    Color ink = grow ? art::Hex("#22B455") : art::Hex("#EE3350");
    // A tinted sheet of glass between two posts under a solid bar of the same colour.
    GameObject& panel = Child("Panel", &gate.transform());
    panel.transform().SetLocalPosition({0, 1.3f, 0});
    Show(panel, engine::PrimitiveMesh::Box({width, 2.6f, 0.05f}), EffectColor(effect));
    GameObject& bar = Child("Bar", &gate.transform());
    // At 0.24 high and centred on 2.72 the bar spans 2.60 to 2.84, resting on the panel's top
    // edge. The posts end at 2.8, inside it, and the extra 0.2 of width makes it overhang the
    // panel by 0.1 at each side.
    bar.transform().SetLocalPosition({0, 2.72f, 0});
    Show(bar, engine::PrimitiveMesh::Box({width + 0.2f, 0.24f, 0.14f}), ink);
    for (float side : {-1.0f, 1.0f}) {
        GameObject& post = Child(side < 0 ? "PostL" : "PostR", &gate.transform());
        post.transform().SetLocalPosition({side * width / 2, 1.4f, 0});
        Show(post, engine::PrimitiveMesh::Cylinder(0.08f, 2.8f), Color::white());
    }
    // The pictogram, large enough to read at a glance: plus and up for grow, minus and down
    // for shrink, in green and red.
    GameObject& badge = Child("Badge", &gate.transform());
    badge.transform().SetLocalPosition({0, 1.75f, 0});
    // The badge shrinks with narrow gates and is capped on wide ones: a width of 1.5 gives 0.48,
    // while a width of 2 would give 0.64 and is held at 0.55. The ink goes into the mesh, so the
    // material stays white.
    Show(badge, art::GateBadgeMesh(grow, std::min(0.55f, width * 0.32f), ink), Color::white(),
         Color(0.12f, 0.12f, 0.12f, 1));
}

GameObject& StandingFigure(GameObject& figure, Color color) {
    int ragdollLayer = engine::LayerMask::NameToLayer("Ragdoll");
    GameObject& body = Child("Body", &figure.transform());
    body.SetLayer(ragdollLayer);
    auto& rigidbody = body.AddComponent<engine::Rigidbody>();
    rigidbody.SetMass(kFigureMass);
    // While kinematic, the body is not moved by gravity or contacts; code that topples the figure
    // has to switch this off.
    rigidbody.SetIsKinematic(true);
    struct Part {
        const char* name;
        Vector3 position, size;
    };
    // Positions are box centres measured from the feet: the legs span 0 to 0.84, the torso 0.85 to
    // 1.55 and the head 1.6 to 1.9.
    const Part parts[] = {{"Torso", {0, 1.2f, 0}, {0.5f, 0.7f, 0.3f}},
                          {"Head", {0, 1.75f, 0}, {0.3f, 0.3f, 0.3f}},
                          {"LegL", {-0.13f, 0.42f, 0}, {0.18f, 0.84f, 0.18f}},
                          {"LegR", {0.13f, 0.42f, 0}, {0.18f, 0.84f, 0.18f}}};
    for (const Part& part : parts) {
        GameObject& object = Child(part.name, &body.transform());
        // The colliders sit on these children, which did not exist yet when the body got its
        // layer, so each is put on the layer itself.
        object.SetLayer(ragdollLayer);
        object.transform().SetLocalPosition(part.position);
        Show(object, engine::PrimitiveMesh::Box(part.size), color);
        object.AddComponent<engine::BoxCollider>(part.size);
    }
    auto& anim = figure.AddComponent<engine::Animator>(
        engine::AnimatorController::Load(kDancerBodyController));
    // The animator sits on the figure, not on the returned body. A controller without the idle
    // state is left as it is instead of being asked to play it.
    if (anim.HasState(BaseClass::IDLE)) anim.Play(BaseClass::IDLE);
    return body;
}

GameObject& Turnstile(const ObjectData& data, engine::Transform* parent,
                      const std::function<void(GameObject&)>& spin) {
    GameObject& prop = Child(data.kind, parent);
    // The callback gets the bare prop, before the Look and Ring children exist, so it can't rely
    // on finding them.
    spin(prop);
    const std::string& effect = data.Text("effect");
    Color color = effect.empty() ? Color{0.8f, 0.6f, 1, 1} : EffectColor(effect);
    GameObject& look = Child("Look", &prop.transform());
    look.transform().SetLocalPosition({0, 1.2f, 0});
    look.transform().SetLocalEulerAngles({90, 0, 0});
    Show(look, engine::PrimitiveMesh::Torus(0.7f, 0.12f), color);
    if (!effect.empty())
        EffectVolume("Ring", &prop.transform(), effect, {1.4f, 1.4f, 0.4f}, {0, 1.2f, 0});
    return prop;
}

}  // namespace track_parts
