#include "game/scenes/track_objects.h"

#include "engine/core/log.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/physics/sphere_collider.h"
#include "game/run/coin_collect.h"
#include "game/scenes/track_objects/track_object_kind.h"
#include "game/scenes/track_objects/track_object_parts.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

const Color kGold{1, 0.82f, 0.2f, 1};
const Color kGoldGlow{0.35f, 0.25f, 0.02f, 1};

// The coin's upright gold face and the sparkle it bursts into when collected.
engine::ParticleSystem& CoinLook(GameObject& coin) {
    // The coin turns about its own y: its face stands upright.
    GameObject& face = track_parts::Child("Face", &coin.transform());
    face.transform().SetLocalEulerAngles({90, 0, 0});
    track_parts::Show(face, engine::PrimitiveMesh::Cylinder(0.4f, 0.08f), kGold, kGoldGlow);
    GameObject& sparkle = track_parts::Child("Sparkle", &coin.transform());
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
    return particles;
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

CoinCollect& TrackObjects::BuildCoin(float targetScale, float duration, bool pickup,
                                     engine::Transform* parent) {
    GameObject& coin = track_parts::Child("Coin", parent);
    engine::ParticleSystem& particles = CoinLook(coin);
    if (pickup) coin.AddComponent<engine::SphereCollider>(0.5f).SetIsTrigger(true);
    auto& collect = coin.AddComponent<CoinCollect>();
    collect.targetScale = targetScale;
    collect.duration = duration;
    collect.ps = &particles;
    return collect;
}

GameObject* TrackObjects::BuildUnplaced(const ObjectData& data, engine::Transform* parent) {
    const TrackObjectKind* kind = FindTrackObjectKind(data.kind);
    if (!kind) {
        engine::Log::Error("unknown track object kind \"" + data.kind + "\" at " + data.place);
        return nullptr;
    }
    return &kind->build(data, parent, nullptr);
}

void TrackObjects::Build(const ObjectData& data, const std::vector<engine::PathCreator*>& paths,
                         engine::Transform* parent) {
    if (data.path < 0 || data.path >= static_cast<int>(paths.size()) || !paths[data.path]) {
        engine::Log::Error(data.kind + " " + data.place + ": there is no path " +
                           std::to_string(data.path));
        return;
    }
    const TrackObjectKind* kind = FindTrackObjectKind(data.kind);
    if (!kind) {
        engine::Log::Error("unknown track object kind \"" + data.kind + "\" at " + data.place);
        return;
    }
    const engine::PathCreator& path = *paths[data.path];
    GameObject& object = kind->build(data, parent, &path);
    object.SetName(data.kind + data.place);
    if (kind->placesItself) return;
    object.transform().SetPosition(PlacePosition(path, data.at, data.x, data.y));
    object.transform().SetRotation(PlaceRotation(path, data.at, data.turn + kind->faceDancer));
}
