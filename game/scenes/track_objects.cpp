/*
 * Puts level entries on the track by finding each one's registered kind and calling its build
 * function. Build checks the path, then the kind, and places the result unless the kind has placed
 * itself; BuildUnplaced does the lookup alone and passes no path. PlacePosition and PlaceRotation
 * hold the placement arithmetic, shared with rows such as coins and gates that place their own
 * members. BuildCoin makes the single coin that such a row repeats.
 */
#include "game/scenes/track_objects.h"

#include "engine/core/log.h"
#include "engine/graphics/material.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/physics/sphere_collider.h"
#include "game/run/coin_collect.h"
#include "game/scenes/art/prop_shapes.h"
#include "game/scenes/track_objects/track_object_kind.h"
#include "game/scenes/track_objects/track_object_parts.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

const Color kGold{1, 0.82f, 0.2f, 1};
const Color kGoldGlow{0.22f, 0.15f, 0.0f, 1};

engine::ParticleSystem& AddSparkle(GameObject& coin, const char* name) {
    GameObject& holder = track_parts::Child(name, &coin.transform());
    auto& particles = holder.AddComponent<engine::ParticleSystem>();
    particles.shape = engine::ParticleShape::Sparkle;
    particles.startColor = kGold;
    // No steady stream by default: the burst relies on its burst count alone, while the glint sets
    // its own rate afterwards.
    particles.emissionRate = 0;
    return particles;
}

// The coin's gold face with its rim and star, the glints that run over it now and then, and
// the burst of sparks it gives when collected (its first effect, the one it plays then).
engine::ParticleSystem& CoinLook(GameObject& coin) {
    GameObject& face = track_parts::Child("Face", &coin.transform());
    auto& renderer = track_parts::Show(face, art::CoinMesh(), Color::white(), kGoldGlow);
    renderer.sharedMaterial()->SetFloat(engine::Material::kGlossiness, 1);
    engine::ParticleSystem& burst = AddSparkle(coin, "Sparkle");
    burst.loop = false;
    burst.duration = 0.3f;
    burst.burstCount = 18;
    burst.startLifetime = 0.5f;
    burst.startSpeed = 2.4f;
    burst.startSize = 0.22f;
    burst.endSizeShare = 0.2f;
    burst.shapeRadius = 0.3f;
    engine::ParticleSystem& glint = AddSparkle(coin, "Glint");
    glint.startColor = Color(1, 0.98f, 0.85f, 1);
    glint.playOnAwake = true;
    // At 1.2 a second and 0.35 seconds each, about 0.4 glints are alive on average, so the coin is
    // often without one.
    glint.emissionRate = 1.2f;
    glint.startLifetime = 0.35f;
    // Without speed a glint flashes where it appears instead of flying off like the sparks.
    glint.startSpeed = 0;
    glint.startSize = 0.4f;
    glint.endSizeShare = 0.1f;
    glint.shapeRadius = 0.3f;
    track_parts::CastShadow(coin, 0.3f);
    return burst;
}

}  // namespace

Vector3 TrackObjects::PlacePosition(const engine::PathCreator& path, float at, float x, float y) {
    engine::Quaternion rotation = path.GetRotationAtDistance(at);
    // The offset is turned with the path before it is added, so x stays across the track in a
    // curve.
    return path.GetPointAtDistance(at) + rotation * Vector3(x, y, 0);
}

engine::Quaternion TrackObjects::PlaceRotation(const engine::PathCreator& path, float at,
                                               float turn) {
    // The turn is applied first, in the object's own frame, and the path's rotation after it. The
    // other way round, a sloping track would have its objects turned about the world's vertical.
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
    // This is the burst returned by CoinLook, not the glint, which plays by itself.
    collect.ps = &particles;
    return collect;
}

GameObject* TrackObjects::BuildUnplaced(const ObjectData& data, engine::Transform* parent) {
    const TrackObjectKind* kind = FindTrackObjectKind(data.kind);
    if (!kind) {
        engine::Log::Error("unknown track object kind \"" + data.kind + "\" at " + data.place);
        return nullptr;
    }
    // Kinds must cope with the null path: coin and gates log an error and return an empty row.
    return &kind->build(data, parent, nullptr);
}

void TrackObjects::Build(const ObjectData& data, const std::vector<engine::PathCreator*>& paths,
                         engine::Transform* parent) {
    // The index is checked before it is used, and an empty slot in the list counts as no path.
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
    // Replaces the general name given by the build function, for rows too, with one that tells
    // this entry from others.
    object.SetName(data.kind + data.place);
    // A row's members already stand in world positions; moving the row now would carry them off
    // their places.
    if (kind->placesItself) return;
    object.transform().SetPosition(PlacePosition(path, data.at, data.x, data.y));
    // A bystander has faceDancer 180, so an entry turned 30 stands at 210 to the track's heading.
    object.transform().SetRotation(PlaceRotation(path, data.at, data.turn + kind->faceDancer));
}
