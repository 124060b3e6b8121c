#pragma once
// Pieces that several kinds' builders share: shown meshes, effect triggers, the gate, the
// standing figure, the turnstile and the colours of the track's props.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/color.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "game/scenes/level_data.h"

namespace track_parts {

inline constexpr engine::Color kGrowColor{0.45f, 0.9f, 0.55f, 0.6f};
inline constexpr engine::Color kShrinkColor{0.95f, 0.35f, 0.35f, 0.6f};
inline constexpr engine::Color kMetal{0.75f, 0.78f, 0.82f, 1};
inline constexpr engine::Color kWood{0.55f, 0.35f, 0.2f, 1};

engine::GameObject& Child(const std::string& name, engine::Transform* parent);
// Gives `object` the mesh in a material of its own.
engine::MeshRenderer& Show(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh,
                           engine::Color color, engine::Color emission = engine::Color::black());
// A soft spot on the track under `object`, wherever it moves.
void CastShadow(engine::GameObject& object, float radius);
// Green for "dress+", red for "dress-".
engine::Color EffectColor(const std::string& effect);

// A plain trigger tagged with an effect: the player switches it off when she passes.
engine::GameObject& EffectVolume(const std::string& name, engine::Transform* parent,
                                 const std::string& effect, const engine::Vector3& size,
                                 const engine::Vector3& center);

// Makes `gate` a gate the dancer passes through: tag, trigger and its look.
void MakeGate(engine::GameObject& gate, const std::string& effect, float width);
// The gate's look: a tinted panel `width` wide between two posts, under a bar, with a large
// grow (green plus, up) or shrink (red minus, down) badge.
void GateLook(engine::GameObject& gate, const std::string& effect, float width);

// A standing figure under `figure`: limbs as boxes under one body, kinematic on the rag doll
// layer until it falls, and an idle animator whose switching off marks the fall. Returns
// the body.
engine::GameObject& StandingFigure(engine::GameObject& figure, engine::Color color);

// The three turning rings (rotate, rotation, spinner): `spin` adds the kind's turning
// component to the prop; an "effect" makes the ring a trigger with that tag.
engine::GameObject& Turnstile(const ObjectData& data, engine::Transform* parent,
                              const std::function<void(engine::GameObject&)>& spin);

}  // namespace track_parts
