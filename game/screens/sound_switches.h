#pragma once
// The player's sound and music switches in the settings panel, stored as preferences and
// honoured at once. The switches' own opener sits on the start screen for every player: the
// settings button proper only shows where consent rules apply.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class SoundSwitches : public engine::Behaviour<SoundSwitches> {
  public:
    static constexpr std::string_view SOUND = "sound";
    static constexpr std::string_view MUSIC = "music";

    engine::Ref<engine::GameObject> settingsPanel;
    engine::Ref<engine::Button> openButton;
    engine::Ref<engine::Button> soundButton;
    engine::Ref<engine::Button> musicButton;
    engine::Ref<engine::Text> soundText;
    engine::Ref<engine::Text> musicText;
    // The opener's pictogram: `onSprite` while sound or music plays, else `offSprite`.
    engine::Ref<engine::Image> openIcon;
    std::string onSprite;
    std::string offSprite;

    // The stored switches (on unless set to 0) and the buttons' click cue, into the engine.
    static void ApplyStored();

    void OpenSettings();
    void ToggleSound();
    void ToggleMusic();

    void Awake() override;

  private:
    void ShowState();
};
