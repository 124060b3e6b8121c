#pragma once
// Builds a dancer figure: the model with its body rig and animator, the tutu with its
// animator, and every costume piece of every wardrobe slot (procedural meshes, materials
// and patterns), catalogued by a CharacterElements on the rig. The level scenes build the
// player's dancer and the rivals with it, the shop its preview figure.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/skinned_mesh_renderer.h"
#include "game/run/character_elements.h"
#include "game/shop/item_type.h"

class PlayerController;

// Worn item id per slot, in ItemType order.
using WornItems = std::array<int, kItemTypeCount>;

struct DancerFigureOptions {
    std::string name = "Dancer";
    // Rivals have a still tutu without an animator.
    bool tutuAnimator = true;
    // The player's extras: tutu footprint, protective bubble, tutu pieces, effects.
    bool playerParts = false;
    // Dress the figure at once (rivals, previews); without it every piece starts hidden and
    // the dressing code shows the worn ones.
    std::optional<WornItems> wear;
    // Uniform scale of the tutu at the start; the player's tutu starts at size 0 (scale 0).
    float tutuScale = 1;
};

struct DancerFigure {
    // The model; the player steers by moving it sideways inside the moving object.
    engine::GameObject* character = nullptr;
    engine::Transform* rig = nullptr;
    engine::Animator* rigAnim = nullptr;
    engine::Transform* tutu = nullptr;
    // Null when built without a tutu animator.
    engine::Animator* tutuAnim = nullptr;
    CharacterElements* elements = nullptr;
    // The torso; slot 0 is the skin, slot 1 the leotard (a rival's alternative look).
    engine::SkinnedMeshRenderer* bodyMesh = nullptr;
    engine::MeshRenderer* tutuMesh = nullptr;

    // With playerParts only.
    engine::Transform* footprint = nullptr;
    engine::GameObject* bubble = nullptr;
    std::vector<engine::GameObject*> tutuSplit;
    engine::ParticleSystem* tutuParticle = nullptr;
    engine::ParticleSystem* endTutuParticle = nullptr;
    engine::ParticleSystem* tinkerLand = nullptr;
    engine::ParticleSystem* tinkerLandIce = nullptr;
    engine::ParticleSystem* tinkerStar = nullptr;
    engine::ParticleSystem* tinkerWings = nullptr;
    engine::ParticleSystem* shimmeringEffect = nullptr;
};

// Controllers of the two animators, relative to the content root.
inline constexpr const char* kDancerBodyController = "anim/dancer_body_controller.json";
inline constexpr const char* kTutuController = "anim/tutu_controller.json";

// How many items each slot offers (skin tones have no premium page).
struct FigureCatalogueSize {
    int normal;
    int premium;
};
FigureCatalogueSize FigureCatalogue(ItemType type);

DancerFigure BuildDancerFigure(engine::Transform* parent, const DancerFigureOptions& options = {});

// Shows the worn piece of every slot and hides the others, sets the tutu pattern and the
// skin colour. An id outside a slot's list is logged and read as 0.
void DressFigure(CharacterElements& elements, const WornItems& wear);

// The player's dancer on `playerObject` (which also carries the track follower): a rigid
// body without gravity, the figure with the player's extras, and a PlayerController whose
// figure references, masks and effects are filled in. The scene still sets vCam and
// endPlatform.
PlayerController& AddPlayerDancer(engine::GameObject& playerObject);

// Fills the player's references to a figure built with playerParts.
void WirePlayerFigure(PlayerController& player, const DancerFigure& figure);
