#pragma once
// A rival dancer: asleep until the player comes within 70 units, then spinning, and, for
// movers, pacing between two points with a 1 s spin at each end. Kicked by the player, she
// falls and releases her coins one after another.
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/skinned_mesh_renderer.h"
#include "game/run/ai_data.h"
#include "game/run/base_class.h"
#include "game/run/coin_collect.h"
#include "game/run/player_controller.h"

enum class AI_Type { StandsStill = 0, MoveAlongX = 1, MoveAlongZ = 2 };

constexpr auto EnumNames(AI_Type) {
    return std::array{engine::EnumName<AI_Type>{AI_Type::StandsStill, "StandsStill"},
                      engine::EnumName<AI_Type>{AI_Type::MoveAlongX, "MoveAlongX"},
                      engine::EnumName<AI_Type>{AI_Type::MoveAlongZ, "MoveAlongZ"}};
}

class AI : public engine::Behaviour<AI, BaseClass> {
  public:
    // Rivals wake once the player is closer than this (along the track).
    static constexpr float kWakeDistance = 70;
    // Seconds a mover spins at each end of its stretch.
    static constexpr float kNodePause = 1;
    // Seconds between two released coins.
    static constexpr float kCoinInterval = 0.1f;

    // Shared settings (an asset); an empty one is logged and the default asset is used.
    AIData* data = nullptr;
    // Its second material slot takes the alternative look.
    engine::Ref<engine::SkinnedMeshRenderer> bodyMesh;
    // Its material takes the alternative look.
    engine::Ref<engine::MeshRenderer> tutuMesh;
    AI_Type typeOfAI = AI_Type::StandsStill;
    // Length of the pacing stretch in world units.
    float movementDistance = 0;
    // Released when kicked; hidden until then.
    std::vector<engine::Ref<CoinCollect>> coins;
    std::array<engine::Vector3, 2> node{engine::Vector3{0, 0, 0}, engine::Vector3{0, 0, 0}};
    engine::Vector3 target{0, 0, 0};
    int targetNode = 0;
    bool pauseMovement = false;
    bool setAnimation = false;
    engine::Ref<PlayerController> playerController;
    bool dead = false;

    // Kicked by the player.
    void OnAIDeath();
    void SetNode();
    // Turns the rig's animation on; it stays off while she sleeps.
    void Wake();
    void SetAnimation();
    void Move();
    engine::Routine DelayCoin();

    void Start() override;
    void Update() override;
};
