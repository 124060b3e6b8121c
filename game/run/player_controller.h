#pragma once
// The player's ballerina: dressed in the worn items, steered by dragging sideways, spinning,
// growing and shrinking the tutu at gates, kicking close rivals, switching between ground
// and ice, falling off the track, and coming back protected after a revive.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/core/tween.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/virtual_camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "game/run/base_class.h"
#include "game/run/character_elements.h"
#include "game/run/level_manager.h"
#include "game/run/path_follower.h"
#include "game/shop/shop_manager.h"

class PlayerController : public engine::Behaviour<PlayerController, BaseClass> {
  public:
    // How fast the model follows the steering target (scene data: 1 to 20).
    float xReverseDamping = 10;
    engine::Ref<engine::VirtualCamera> vCam;
    // Start of the landing area.
    engine::Ref<engine::Transform> endPlatform;
    // Scaled to the tutu's footprint.
    engine::Ref<engine::Transform> c_Transform;
    // Layers to stand on: "Ground" is safe ground, any other layer of the mask is ice.
    engine::LayerMask ground;
    // The rivals' layer.
    engine::LayerMask AI;
    // Tutu pieces; entries 1 to 5 are shown by EnlaregeTutu.
    std::vector<engine::Ref<engine::GameObject>> tutuSplit;
    // Shown after a revive while falls are not detected.
    engine::Ref<engine::GameObject> bubble;
    engine::Ref<CharacterElements> elements;
    bool inputEnabled = true;
    engine::Ref<engine::ParticleSystem> tutuParticle;
    engine::Ref<engine::ParticleSystem> endTutuParticle;
    engine::Ref<engine::ParticleSystem> tinkerLand;
    engine::Ref<engine::ParticleSystem> tinkerLandIce;
    engine::Ref<engine::ParticleSystem> tinkerStar;
    engine::Ref<engine::ParticleSystem> tinkerWings;
    engine::Ref<engine::ParticleSystem> shimmeringEffect;
    // A hop or the finishing sequence owns the movement.
    bool isFlying = false;
    engine::Ref<PathFollower> pathFollower;
    // Tutu size, 0 to 5.
    int currentTutu = 0;
    engine::Ref<LevelManager> levelManager;
    float spinInterval = 2;
    float playerBoundX = 2.5f;
    float spinTimer = 0;
    int groundLayer = 0;
    bool kickLeft = false;
    bool kickRight = false;
    bool waitingForKick = false;
    engine::Ref<engine::Rigidbody> rb;
    float fallTimer = 0;
    // Steering gain: 1 on ground, 2 on ice.
    float touchMultiplier = 1;
    engine::Vector3 halfBox{1.5f, 0.5f, 0.25f};
    engine::Vector3 castOffset{0, 1, 0};
    bool onIce = false;
    // False while the bubble protects.
    bool hasFail = true;
    // Rivals to kick at the next kick.
    std::vector<engine::Ref<engine::GameObject>> AI_List;
    float mouseStart = 0;
    bool isDragging = false;
    // Pointer pixels to world units: 8.8 / screen width.
    float screenFactor = 0;
    engine::Vector3 targetPosition{0, 0, 0};
    float minSpinSpeed = 0.5f;
    engine::Ref<ShopManager> shopManager;

    static engine::Ref<PlayerController> Instance;

    // +1 grows the tutu, -1 shrinks it.
    void UpdateTutuSize(int val);
    // The largest tutu at once (the start screen's rewarded offer).
    void EnlaregeTutu();
    // The tutu's footprint (s, 1, s) for a size.
    static engine::Vector3 GetTutuSize(int id);
    // The dancer has fallen: reports the failure.
    void OnDeath();
    // Back on the track after a revive, protected for a while.
    void ResetPlayer();
    // Dresses the dancer in the wardrobe selection.
    void SetStartBody();

    void InputHandler();
    void PhysicsUpdate();
    void CheckGround();
    void CheckAI();
    void KickAI();
    engine::Routine WaitForKick();
    engine::Routine ResetFall();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;

  private:
    bool duplicate_ = false;
    Fresh<engine::Tween> tutuTween_;
    Fresh<engine::RoutineHandle> protection_;
};
