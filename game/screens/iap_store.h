#pragma once
// The store panel's daily gift of 500 coins, claimable every 24 hours with a live countdown,
// and the one-time question whether the phone should remind the player.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/datetime/date_time.h"
#include "engine/datetime/time_span.h"
#include "engine/graphics/color.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/run/game_manager.h"
#include "game/run/level_manager.h"

class IAPStore : public engine::Behaviour<IAPStore> {
  public:
    engine::Ref<engine::Button> giftButton;
    engine::Ref<engine::Text> giftButtonText;
    // Sprite names of the button backgrounds: ready, waiting, not yet available.
    std::string greenImage = "button_green";
    std::string orangeImage = "button_orange";
    std::string grayImage = "button_gray";
    engine::Color greenColor{0.2f, 0.8f, 0.3f, 1};
    engine::Color orangeColor{1, 0.6f, 0.1f, 1};
    engine::Ref<engine::GameObject> notiPopUp;
    engine::Ref<engine::Button> yesNotiButton;
    engine::Ref<engine::Button> noNotiButton;
    bool readyToReceived = true;
    engine::Ref<GameManager> gameManager;
    engine::Ref<LevelManager> levelManager;
    engine::DateTime nextGiftTime;
    engine::DateTime currentTime;
    int notiStatus = 0;
    const std::string TIMER = "daily_gift_timer";
    const std::string NOTIFIC = "notific";

    bool ReadTime();
    void ResetTimer();
    static engine::TimeSpan StripMilliseconds(engine::TimeSpan time);
    engine::Routine NotificPopUp();
    void OpenNotificPopUp();
    void CloseNotificPopUp();
    void YesNotiButton();
    void NoNotiButton();

    // The packed text stored under "daily_gift_timer".
    static std::string PackTime(engine::DateTime time);

    void Awake() override;
    void Update() override;

  private:
    void RefreshCurrentTime();
    void SetLook(const std::string& sprite, engine::Color labelColor);
};
