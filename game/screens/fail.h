#pragma once
// The fail screen: revive where the dancer fell (free the first time in the player's life,
// then for a rewarded video; offered only as the A/B setting says) or restart the level.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/run/level_manager.h"
// The director holds references to these; its copies need them whole.
#include "game/run/game_manager.h"
#include "game/run/path_follower.h"
#include "game/run/player_controller.h"

class Fail : public engine::Behaviour<Fail> {
  public:
    static inline const std::string FIRST_FAIL = "first_fail";
    static inline const std::string AB_KEY = "Revive_RVTest";

    engine::Ref<engine::Button> reviveButton;
    engine::Ref<engine::Button> restartButton;
    engine::Ref<engine::GameObject> vidIcon;
    engine::Ref<engine::RectTransform> reviveText;
    engine::Ref<LevelManager> levelManager;
    int AB_Value = -1;

    void OnReviveClick();
    void OnRestartClick();
    void Reward();
    engine::Routine DelayStart();

    void Awake() override;
    void OnEnable() override;
};
