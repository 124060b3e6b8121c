#include "game/scenes/track_objects.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/graphics/text_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/run/animation_curve.h"
#include "game/run/auto_damper.h"
#include "game/run/base_class.h"
#include "game/run/cloud.h"
#include "game/run/coin_collect.h"
#include "game/run/gates_placement.h"
#include "game/run/get_enum.h"
#include "game/run/hdr_color_blink.h"
#include "game/run/jump.h"
#include "game/run/overlap_detection.h"
#include "game/run/people.h"
#include "game/run/ragdoll.h"
#include "game/run/rotate.h"
#include "game/run/rotate_log.h"
#include "game/run/rotation.h"
#include "game/run/saw.h"
#include "game/run/spin_controller.h"
#include "game/run/stick_to.h"
#include "game/run/swing.h"
#include "game/scenes/dancer_figure.h"
#include "game/scenes/scene_events.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

const Color kGrowColor{0.45f, 0.9f, 0.55f, 0.6f};
const Color kShrinkColor{0.95f, 0.35f, 0.35f, 0.6f};
const Color kMetal{0.75f, 0.78f, 0.82f, 1};
const Color kWood{0.55f, 0.35f, 0.2f, 1};
const Color kGold{1, 0.82f, 0.2f, 1};
const Color kGoldGlow{0.35f, 0.25f, 0.02f, 1};

// Blade centre above the track: low enough for the tutu to meet it.
constexpr float kBladeHeight = 0.6f;
constexpr float kBladeRadius = 0.6f;
// Coins hover this far above their entry's height.
constexpr float kCoinHeight = 1;
// A bystander is one body: she topples as a whole instead of flying apart.
constexpr float kFigureMass = 5;

GameObject& Child(const std::string& name, engine::Transform* parent) {
    return engine::CreateGameObject(name, parent);
}

engine::MeshRenderer& Show(GameObject& object, std::shared_ptr<engine::Mesh> mesh, Color color,
                           Color emission = Color::black()) {
    object.AddComponent<engine::MeshFilter>(std::move(mesh));
    auto material = std::make_shared<engine::Material>(object.name(), color);
    material->emissionColor = emission;
    return object.AddComponent<engine::MeshRenderer>(std::move(material));
}

Color EffectColor(const std::string& effect) {
    return effect == BaseClass::DRESS_INCREASE ? kGrowColor : kShrinkColor;
}

// A plain trigger tagged with an effect: the player switches it off when she passes.
GameObject& EffectVolume(const std::string& name, engine::Transform* parent,
                         const std::string& effect, const Vector3& size, const Vector3& center) {
    GameObject& volume = Child(name, parent);
    volume.SetTag(effect);
    volume.AddComponent<engine::BoxCollider>(size, center).SetIsTrigger(true);
    return volume;
}

void FillGate(GameObject& gate, const std::string& effect, float width) {
    gate.SetTag(effect);
    gate.AddComponent<engine::BoxCollider>(Vector3(width, 2.6f, 0.4f), Vector3(0, 1.3f, 0))
        .SetIsTrigger(true);
    GameObject& panel = Child("Panel", &gate.transform());
    panel.transform().SetLocalPosition({0, 1.3f, 0});
    Show(panel, engine::PrimitiveMesh::Box({width, 2.6f, 0.05f}), EffectColor(effect));
    for (float side : {-1.0f, 1.0f}) {
        GameObject& post = Child(side < 0 ? "PostL" : "PostR", &gate.transform());
        post.transform().SetLocalPosition({side * width / 2, 1.4f, 0});
        Show(post, engine::PrimitiveMesh::Cylinder(0.08f, 2.8f), Color::white());
    }
    GameObject& sign = Child("Sign", &gate.transform());
    sign.transform().SetLocalPosition({0, 2.9f, 0});
    auto& text =
        sign.AddComponent<engine::TextMesh>(effect == BaseClass::DRESS_INCREASE ? "+" : "-");
    text.fontSize = 0.6f;
}

// A flat star of `teeth` points in the xy plane, `thickness` deep along z: the blade faces
// the dancer and turns about the track direction.
std::shared_ptr<engine::Mesh> SawBladeMesh(int teeth, float radius, float thickness) {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    int rim = teeth * 2;
    auto ring = [&](int i) {
        float angle = static_cast<float>(i) * 6.2831853f / static_cast<float>(rim);
        float r = i % 2 == 0 ? radius : radius * 0.78f;
        return Vector3(std::cos(angle) * r, std::sin(angle) * r, 0);
    };
    for (float side : {1.0f, -1.0f}) {
        int centre = static_cast<int>(vertices.size());
        vertices.push_back({0, 0, side * thickness / 2});
        for (int i = 0; i < rim; ++i)
            vertices.push_back(ring(i) + Vector3(0, 0, side * thickness / 2));
        for (int i = 0; i < rim; ++i) {
            int a = centre + 1 + i;
            int b = centre + 1 + (i + 1) % rim;
            // Front faces +z, back faces -z.
            if (side > 0)
                triangles.insert(triangles.end(), {centre, a, b});
            else
                triangles.insert(triangles.end(), {centre, b, a});
        }
    }
    for (int i = 0; i < rim; ++i) {
        Vector3 p = ring(i), q = ring((i + 1) % rim);
        int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(),
                        {p + Vector3(0, 0, thickness / 2), q + Vector3(0, 0, thickness / 2),
                         q - Vector3(0, 0, thickness / 2), p - Vector3(0, 0, thickness / 2)});
        triangles.insert(triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    auto mesh = std::make_shared<engine::Mesh>("SawBlade");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

// A standing figure: limbs as boxes under one body, kinematic on the rag doll layer until
// it falls, and an idle animator whose switching off marks the fall.
GameObject& FillFigure(GameObject& figure, Color color) {
    int ragdollLayer = engine::LayerMask::NameToLayer("Ragdoll");
    GameObject& body = Child("Body", &figure.transform());
    body.SetLayer(ragdollLayer);
    auto& rigidbody = body.AddComponent<engine::Rigidbody>();
    rigidbody.SetMass(kFigureMass);
    rigidbody.SetIsKinematic(true);
    struct Part {
        const char* name;
        Vector3 position, size;
    };
    const Part parts[] = {{"Torso", {0, 1.2f, 0}, {0.5f, 0.7f, 0.3f}},
                          {"Head", {0, 1.75f, 0}, {0.3f, 0.3f, 0.3f}},
                          {"LegL", {-0.13f, 0.42f, 0}, {0.18f, 0.84f, 0.18f}},
                          {"LegR", {0.13f, 0.42f, 0}, {0.18f, 0.84f, 0.18f}}};
    for (const Part& part : parts) {
        GameObject& object = Child(part.name, &body.transform());
        object.SetLayer(ragdollLayer);
        object.transform().SetLocalPosition(part.position);
        Show(object, engine::PrimitiveMesh::Box(part.size), color);
        object.AddComponent<engine::BoxCollider>(part.size);
    }
    auto& anim = figure.AddComponent<engine::Animator>(
        engine::AnimatorController::Load(kDancerBodyController));
    if (anim.HasState(BaseClass::IDLE)) anim.Play(BaseClass::IDLE);
    return body;
}

// The hopper's height: straight lines between the file's keys.
AnimationCurve HopCurve(const std::vector<Vector3>& keys) {
    std::vector<Keyframe> frames;
    for (const Vector3& key : keys) frames.push_back({key.x, key.y, 0, 0});
    return AnimationCurve::Linear(std::move(frames));
}

}  // namespace

Vector3 TrackObjects::PlacePosition(const engine::PathCreator& path, float at, float x, float y) {
    engine::Quaternion rotation = path.GetRotationAtDistance(at);
    return path.GetPointAtDistance(at) + rotation * Vector3(x, y, 0);
}

engine::Quaternion TrackObjects::PlaceRotation(const engine::PathCreator& path, float at,
                                               float turn) {
    return path.GetRotationAtDistance(at) * engine::EulerToQuaternion({0, turn, 0});
}

int TrackObjects::BladeTeeth(const std::string& blade) {
    for (const auto& entry : EnumNames(BladeType{}))
        if (entry.name == blade) {
            switch (entry.value) {
                case BladeType::Stinger:
                    return 5;
                case BladeType::Cross:
                    return 4;
                case BladeType::Gyro:
                    return 8;
                case BladeType::Flower:
                    return 10;
                case BladeType::Blade:
                    return 12;
                case BladeType::Bloom:
                    return 16;
            }
        }
    return 12;
}

GameObject& TrackObjects::BuildGate(const ObjectData& data, engine::Transform* parent) {
    GameObject& gate = Child("Gate", parent);
    FillGate(gate, data.effect, data.width);
    return gate;
}

GameObject& TrackObjects::BuildSaw(const ObjectData& data, engine::Transform* parent) {
    // The saw slides across its anchor with its local y and z held at 0, so the anchor
    // carries the blade's height.
    GameObject& anchor = Child("SawAnchor", parent);
    GameObject& holder = Child("Holder", &anchor.transform());
    holder.transform().SetLocalPosition({0, kBladeHeight, 0});
    GameObject& saw = Child("Saw", &holder.transform());
    GameObject& blade = Child("Blade", &saw.transform());
    blade.SetTag(BaseClass::DRESS_DECREASE);
    Show(blade, SawBladeMesh(BladeTeeth(data.blade), kBladeRadius, 0.06f), kMetal);
    auto& collider = blade.AddComponent<engine::SphereCollider>(kBladeRadius);
    collider.SetIsTrigger(true);
    auto& component = saw.AddComponent<Saw>();
    component.offset = data.offset;
    component.rotationSpeed = data.rotationSpeed;
    component.movable = data.movable;
    component.rotatable = data.rotatable;
    component._collider = &collider;
    auto& kind = saw.AddComponent<GetEnum>();
    for (const auto& entry : EnumNames(BladeType{}))
        if (entry.name == data.blade) kind.bladeType = entry.value;
    // The slot the blade runs in, across the track.
    GameObject& slot = Child("Slot", &anchor.transform());
    slot.transform().SetLocalPosition({0, 0.02f, 0});
    Show(slot, engine::PrimitiveMesh::Box({data.movable ? 4.6f : 1.4f, 0.04f, 0.12f}),
         {0.25f, 0.25f, 0.28f, 1});
    return anchor;
}

GameObject& TrackObjects::BuildSwing(const ObjectData& data, engine::Transform* parent) {
    GameObject& anchor = Child("SwingAnchor", parent);
    GameObject& swing = Child("Swing", &anchor.transform());
    swing.AddComponent<Swing>();
    GameObject& head = EffectVolume("SwingHead", &swing.transform(), data.effect,
                                    {1.2f, 1.2f, 0.6f}, {0, 0.9f, 0});
    GameObject& look = Child("Look", &head.transform());
    look.transform().SetLocalPosition({0, 0.9f, 0});
    Show(look, engine::PrimitiveMesh::Sphere(0.6f), EffectColor(data.effect));
    GameObject& rope = Child("Rope", &swing.transform());
    rope.transform().SetLocalPosition({0, 2.8f, 0});
    Show(rope, engine::PrimitiveMesh::Cylinder(0.04f, 3.0f), Color::white());
    // The gantry the weight runs along.
    GameObject& beam = Child("Beam", &anchor.transform());
    beam.transform().SetLocalPosition({0, 4.3f, 0});
    Show(beam, engine::PrimitiveMesh::Box({5.4f, 0.2f, 0.2f}), kMetal);
    for (float side : {-1.0f, 1.0f}) {
        GameObject& post = Child(side < 0 ? "PostL" : "PostR", &anchor.transform());
        post.transform().SetLocalPosition({side * 2.7f, 2.15f, 0});
        Show(post, engine::PrimitiveMesh::Cylinder(0.1f, 4.3f), kMetal);
    }
    return anchor;
}

GameObject& TrackObjects::BuildLog(const ObjectData& data, engine::Transform* parent) {
    GameObject& log = Child("Log", parent);
    log.AddComponent<RotateLog>();
    GameObject& body = EffectVolume("LogBody", &log.transform(), data.effect,
                                    {data.width, 0.6f, 0.6f}, {0, 0.4f, 0});
    GameObject& look = Child("Look", &body.transform());
    look.transform().SetLocalPosition({0, 0.4f, 0});
    look.transform().SetLocalEulerAngles({0, 0, 90});
    Show(look, engine::PrimitiveMesh::Cylinder(0.3f, data.width), kWood);
    return log;
}

GameObject& TrackObjects::BuildTurnstile(const ObjectData& data, engine::Transform* parent) {
    GameObject& prop = Child(ObjectKindName(data.kind), parent);
    if (data.kind == ObjectKind::Rotation)
        prop.AddComponent<Rotation>().speed = data.speed.y;
    else if (data.kind == ObjectKind::Spinner)
        prop.AddComponent<SpinController>().spinRate = data.speed;
    else
        prop.AddComponent<Rotate>().speed = data.speed;
    Color color = data.effect.empty() ? Color{0.8f, 0.6f, 1, 1} : EffectColor(data.effect);
    GameObject& look = Child("Look", &prop.transform());
    look.transform().SetLocalPosition({0, 1.2f, 0});
    look.transform().SetLocalEulerAngles({90, 0, 0});
    Show(look, engine::PrimitiveMesh::Torus(0.7f, 0.12f), color);
    if (!data.effect.empty())
        EffectVolume("Ring", &prop.transform(), data.effect, {1.4f, 1.4f, 0.4f}, {0, 1.2f, 0});
    return prop;
}

GameObject& TrackObjects::BuildCloud(const ObjectData& data, engine::Transform* parent) {
    GameObject& cloud = Child("Cloud", parent);
    cloud.AddComponent<Cloud>().speed = data.cloudSpeed;
    for (int i = 0; i < 3; ++i) {
        GameObject& puff = Child("Puff" + std::to_string(i), &cloud.transform());
        puff.transform().SetLocalPosition(
            {static_cast<float>(i - 1) * 1.1f, i == 1 ? 0.4f : 0.0f, 0});
        Show(puff, engine::PrimitiveMesh::Sphere(0.9f, 12, 8), Color::white());
    }
    return cloud;
}

GameObject& TrackObjects::BuildHop(const ObjectData& data, engine::Transform* parent) {
    // The hop moves the hopper's local position, so "to" is measured from where it stands.
    GameObject& anchor = Child("HopAnchor", parent);
    GameObject& hopper = Child("Hopper", &anchor.transform());
    hopper.AddComponent<Jump>().jumpCurve = HopCurve(data.curve);
    auto& trigger = hopper.AddComponent<HopWhenNear>();
    trigger.endValue = data.hopTo;
    trigger.duration = data.hopDuration;
    GameObject& look = Child("Look", &hopper.transform());
    look.transform().SetLocalPosition({0, 0.5f, 0});
    Show(look, engine::PrimitiveMesh::Sphere(0.5f, 12, 8),
         data.effect.empty() ? Color{0.5f, 0.8f, 1, 1} : EffectColor(data.effect));
    if (!data.effect.empty())
        EffectVolume("HopBody", &hopper.transform(), data.effect, {1, 1, 1}, {0, 0.5f, 0});
    return anchor;
}

CoinCollect& TrackObjects::BuildCoin(float targetScale, float duration, bool pickup,
                                     engine::Transform* parent) {
    GameObject& coin = Child("Coin", parent);
    // The coin turns about its own y: its face stands upright.
    GameObject& face = Child("Face", &coin.transform());
    face.transform().SetLocalEulerAngles({90, 0, 0});
    Show(face, engine::PrimitiveMesh::Cylinder(0.4f, 0.08f), kGold, kGoldGlow);
    GameObject& sparkle = Child("Sparkle", &coin.transform());
    auto& particles = sparkle.AddComponent<engine::ParticleSystem>();
    particles.loop = false;
    particles.duration = 0.3f;
    particles.emissionRate = 0;
    particles.burstCount = 12;
    particles.startColor = kGold;
    particles.startLifetime = 0.5f;
    particles.startSpeed = 2;
    particles.startSize = 0.1f;
    particles.shapeRadius = 0.3f;
    if (pickup) coin.AddComponent<engine::SphereCollider>(0.5f).SetIsTrigger(true);
    auto& collect = coin.AddComponent<CoinCollect>();
    collect.targetScale = targetScale;
    collect.duration = duration;
    collect.ps = &particles;
    return collect;
}

GameObject& TrackObjects::BuildBystander(const ObjectData&, engine::Transform* parent) {
    GameObject& figure = Child("Bystander", parent);
    // Standing, she is this one solid capsule; anything that bumps into it knocks her over.
    auto& collider = figure.AddComponent<engine::CapsuleCollider>();
    collider.SetRadius(0.45f);
    collider.SetHeight(1.9f);
    collider.SetCenter({0, 0.95f, 0});
    FillFigure(figure, {0.4f, 0.6f, 0.9f, 1});
    figure.AddComponent<People>();
    return figure;
}

GameObject& TrackObjects::BuildRagdoll(const ObjectData& data, engine::Transform* parent) {
    GameObject& anchor = Child("RagdollAnchor", parent);
    GameObject& figure = Child("Figure", &anchor.transform());
    GameObject& body = FillFigure(figure, {0.9f, 0.6f, 0.3f, 1});
    // The name and the trigger stay outside the figure: falling switches off every collider
    // of the figure and leaves the name floating where the head was.
    GameObject& tag = Child("NameTag", &anchor.transform());
    GameObject& label = Child("Label", &tag.transform());
    label.transform().SetLocalPosition({0, 0.5f, 0});
    label.AddComponent<engine::TextMesh>(data.nameTag).fontSize = 0.5f;
    tag.AddComponent<StickTo>().target = body.transform().Find("Head");
    auto& ragdoll = figure.AddComponent<Ragdoll>();
    ragdoll.nameTag = &tag;
    GameObject& knock = Child("Knock", &anchor.transform());
    knock.AddComponent<engine::BoxCollider>(Vector3(1.2f, 2, 1.2f), Vector3(0, 1, 0))
        .SetIsTrigger(true);
    auto& knocker = knock.AddComponent<KnockOnContact>();
    knocker.ragdoll = &ragdoll;
    // Along the track at its origin; Build turns it with the track where it stands.
    knocker.force = {0, 0, data.push};
    return anchor;
}

GameObject& TrackObjects::BuildDamper(const ObjectData& data, engine::Transform* parent) {
    GameObject& volume = Child("Damper", parent);
    volume.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    volume.AddComponent<engine::BoxCollider>(data.size, Vector3(0, data.size.y / 2, 0))
        .SetIsTrigger(true);
    auto& overlap = volume.AddComponent<OverlapDetection>();
    auto& damper = volume.AddComponent<AutoDamper>();
    damper.ovDetect = &overlap;
    damper.retainRate = data.retainRate;
    damper.shouldDamp = data.shouldDamp;
    damper.shouldDampRotation = data.shouldDampRotation;
    GameObject& look = Child("Look", &volume.transform());
    look.transform().SetLocalPosition({0, 0.01f, 0});
    Show(look, engine::PrimitiveMesh::Box({data.size.x, 0.02f, data.size.z}),
         {0.5f, 0.7f, 1, 0.35f});
    return volume;
}

GameObject& TrackObjects::BuildGlow(const ObjectData& data, engine::Transform* parent) {
    GameObject& arch = Child("Glow", parent);
    auto& blink = arch.AddComponent<HDRColorBlink>();
    blink.highColor = data.highColor;
    blink.lowColor = data.lowColor;
    blink.period = data.period;
    for (float side : {-1.0f, 1.0f}) {
        GameObject& pillar = Child(side < 0 ? "PillarL" : "PillarR", &arch.transform());
        pillar.transform().SetLocalPosition({side * 2.6f, 1.5f, 0});
        blink.renderers.emplace_back(
            &Show(pillar, engine::PrimitiveMesh::Cylinder(0.2f, 3), {1, 0.9f, 1, 1}));
        GameObject& crystal = Child("Crystal", &pillar.transform());
        crystal.transform().SetLocalPosition({0, 1.8f, 0});
        blink.renderers.emplace_back(
            &Show(crystal, engine::PrimitiveMesh::Cone(0.35f, 0.7f, 6), {0.9f, 0.8f, 1, 1}));
    }
    return arch;
}

GameObject& TrackObjects::BuildCoinRow(const ObjectData& data, const engine::PathCreator& path,
                                       engine::Transform* parent) {
    GameObject& row = Child("Coins", parent);
    for (int i = 0; i < data.count; ++i) {
        float at = data.at + data.spacing * static_cast<float>(i);
        CoinCollect& coin = BuildCoin(data.targetScale, data.duration, true, &row.transform());
        coin.transform().SetPosition(PlacePosition(path, at, data.x, data.y + kCoinHeight));
        coin.transform().SetRotation(PlaceRotation(path, at, data.turn));
    }
    return row;
}

GameObject& TrackObjects::BuildGateRow(const ObjectData& data, const engine::PathCreator& path,
                                       engine::Transform* parent) {
    GameObject& row = Child("Gates", parent);
    auto& placement = row.AddComponent<GatesPlacement>();
    placement.pathCreator = const_cast<engine::PathCreator*>(&path);
    placement.startDistance = data.at;
    placement.interval = data.interval;
    placement.endDistance = data.end;
    placement.maxSequence = data.maxSequence;
    placement.mainObject = &row;
    float side = data.width / 2 + 0.1f;
    if (!(data.interval > 0)) {
        engine::Log::Error("gates " + data.place + ": the interval must be above 0");
        return row;
    }
    int index = 0;
    // Counted in whole steps, so rounding cannot drop or add the last pair.
    int pairs = static_cast<int>(std::floor((data.end - data.at) / data.interval + 1e-3f)) + 1;
    for (; index < pairs; ++index) {
        float at = data.at + data.interval * static_cast<float>(index);
        placement.placingPoint = at;
        bool growLeft = placement.GetRandom() == 1;
        GameObject& pair = Child("Pair" + std::to_string(index), &row.transform());
        pair.transform().SetPosition(PlacePosition(path, at, data.x, data.y));
        pair.transform().SetRotation(PlaceRotation(path, at, data.turn));
        for (bool left : {true, false}) {
            GameObject& gate = Child(left ? "Left" : "Right", &pair.transform());
            gate.transform().SetLocalPosition({left ? -side : side, 0, 0});
            FillGate(gate, left == growLeft ? BaseClass::DRESS_INCREASE : BaseClass::DRESS_DECREASE,
                     data.width);
        }
        if (index == 0) placement.doubleGate = &pair;
    }
    return row;
}

void TrackObjects::Build(const ObjectData& data, const std::vector<engine::PathCreator*>& paths,
                         engine::Transform* parent) {
    if (data.path < 0 || data.path >= static_cast<int>(paths.size()) || !paths[data.path]) {
        engine::Log::Error(std::string(ObjectKindName(data.kind)) + " " + data.place +
                           ": there is no path " + std::to_string(data.path));
        return;
    }
    const engine::PathCreator& path = *paths[data.path];
    if (data.kind == ObjectKind::Coin) {
        BuildCoinRow(data, path, parent).SetName("coin" + data.place);
        return;
    }
    if (data.kind == ObjectKind::Gates) {
        BuildGateRow(data, path, parent).SetName("gates" + data.place);
        return;
    }
    // Figures turn round to face the dancer coming towards them.
    float faceDancer = 0;
    GameObject* object = nullptr;
    switch (data.kind) {
        case ObjectKind::Gate:
            object = &BuildGate(data, parent);
            break;
        case ObjectKind::Saw:
            object = &BuildSaw(data, parent);
            break;
        case ObjectKind::Swing:
            object = &BuildSwing(data, parent);
            break;
        case ObjectKind::Log:
            object = &BuildLog(data, parent);
            break;
        case ObjectKind::Rotate:
        case ObjectKind::Rotation:
        case ObjectKind::Spinner:
            object = &BuildTurnstile(data, parent);
            break;
        case ObjectKind::Cloud:
            object = &BuildCloud(data, parent);
            break;
        case ObjectKind::Hop:
            object = &BuildHop(data, parent);
            break;
        case ObjectKind::Bystander:
            object = &BuildBystander(data, parent);
            faceDancer = 180;
            break;
        case ObjectKind::Ragdoll:
            object = &BuildRagdoll(data, parent);
            faceDancer = 180;
            break;
        case ObjectKind::Damper:
            object = &BuildDamper(data, parent);
            break;
        case ObjectKind::Glow:
            object = &BuildGlow(data, parent);
            break;
        case ObjectKind::Rival:
            object = &BuildRival(data, parent);
            faceDancer = 180;
            break;
        case ObjectKind::Coin:
        case ObjectKind::Gates:
            return;
    }
    object->SetName(std::string(ObjectKindName(data.kind)) + data.place);
    object->transform().SetPosition(PlacePosition(path, data.at, data.x, data.y));
    object->transform().SetRotation(PlaceRotation(path, data.at, data.turn + faceDancer));
    // The dancer pushes a rag doll the way she is heading there.
    if (data.kind == ObjectKind::Ragdoll)
        if (auto* knocker = object->GetComponentInChildren<KnockOnContact>(true))
            knocker->force = path.GetRotationAtDistance(data.at) * Vector3(0, 0, data.push);
}
