#pragma once
// The bonus offer beside the success screen: a rewarded video switches into one of the two
// bonus scenes, alternating by the level just completed.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/run/game_manager.h"
#include "game/run/level_manager.h"
// The director holds references to these; its copies need them whole.
#include "game/run/game_manager.h"
#include "game/run/path_follower.h"
#include "game/run/player_controller.h"

class BonusLevel : public engine::Behaviour<BonusLevel> {
  public:
    static constexpr int kOddLevelScene = 51;
    static constexpr int kEvenLevelScene = 52;

    engine::Ref<engine::RectTransform> ray;
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Button> loseButton;
    engine::Ref<LevelManager> levelManager;
    engine::Ref<GameManager> gameManager;
    int level = kOddLevelScene;

    void PlayBonusLevel();
    void BonusLevelInit();
    void LoseIt();

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    engine::Routine ShowLoseButton();
    bool switching_ = false;
};
