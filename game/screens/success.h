#pragma once
// The success screen: take the level's coins as they are, or stop a swinging pointer on the
// multiplier bar and claim them multiplied for a rewarded video (free on the first level).
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/run/level_manager.h"
// The director holds references to these; its copies need them whole.
#include "game/run/game_manager.h"
#include "game/run/path_follower.h"
#include "game/run/player_controller.h"

class Success : public engine::Behaviour<Success>, public SuccessScreen {
  public:
    // The pointer swings between these local x positions.
    static constexpr float kPointerReach = 400.0f;

    engine::Ref<engine::RectTransform> pointer;
    engine::Ref<engine::RectTransform> ray;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Button> getButton;
    engine::Ref<engine::GameObject> vidIcon;
    engine::Ref<engine::Text> claimButtonText;
    engine::Ref<engine::Text> getButtonText;
    engine::Ref<engine::Transform> interactablePanel;
    int coinEarned = 0;
    engine::Ref<LevelManager> levelManager;
    int multiplier = 0;
    bool takenClaim = false;
    bool startWaving = false;

    void UpdateGetButton(int x) override;
    void ClaimReward();
    void NoReward();
    void Reward();
    int TakeBarPosition() const;
    // The multiplier for a pointer at local x.
    static int MultiplierAt(float x);
    void UpdateClaimButton();
    // Stores the base coins unless a choice already did: for leaving the screen another
    // way (the bonus level), so the level's coins are never lost.
    void KeepBaseCoins(const char* choice = "bonus");

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    engine::Routine Appear();
    // The balances the screen leaves behind, shown and stored, for scenarios and reports.
    void TraceLeaving(const char* choice) const;
    // Both choices end the screen; a second press while the next level loads does nothing.
    bool left_ = false;
    // The claim last shown while the bar was in view; each change ticks.
    int shownClaim_ = -1;
};
