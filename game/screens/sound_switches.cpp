/*
 * Ties two stored preferences to the engine's sound and music state and to the labels that show
 * it. ApplyStored loads the preferences into the engine; each toggle flips the engine's state,
 * stores the result and redraws through ShowState. The display reads the engine, not the
 * preferences.
 */
#include "game/screens/sound_switches.h"

#include <string>

#include "engine/audio/sound.h"
#include "engine/core/tween.h"
#include "engine/prefs/player_prefs.h"
#include "game/run/sound_cues.h"
#include "game/screens/button_listener.h"

namespace {

bool StoredOn(std::string_view key) {
    return engine::PlayerPrefs::GetInt(std::string(key), 1) != 0;
}

void Store(std::string_view key, bool on) {
    engine::PlayerPrefs::SetInt(std::string(key), on ? 1 : 0);
}

}  // namespace

void SoundSwitches::ApplyStored() {
    engine::Sound::SetButtonCue(SoundCue::kButton);
    engine::Sound::SetSoundOn(StoredOn(SOUND));
    engine::Sound::SetMusicOn(StoredOn(MUSIC));
}

void SoundSwitches::Awake() {
    ListenTo(openButton, *this, &SoundSwitches::OpenSettings);
    ListenTo(soundButton, *this, &SoundSwitches::ToggleSound);
    ListenTo(musicButton, *this, &SoundSwitches::ToggleMusic);
    ShowState();
}

void SoundSwitches::OpenSettings() {
    if (!settingsPanel) return;
    // As the settings button opens it: growing from nothing.
    settingsPanel->SetActive(true);
    engine::DOScale(settingsPanel->transform(), 1.0f, 0.1f);
}

void SoundSwitches::ToggleSound() {
    // The new value is the opposite of what the engine holds, not of what is stored, so
    // ApplyStored must have run earlier for the two to agree.
    bool on = !engine::Sound::soundOn();
    Store(SOUND, on);
    engine::Sound::SetSoundOn(on);
    ShowState();
}

void SoundSwitches::ToggleMusic() {
    bool on = !engine::Sound::musicOn();
    Store(MUSIC, on);
    engine::Sound::SetMusicOn(on);
    ShowState();
}

void SoundSwitches::ShowState() {
    if (soundText) soundText->SetText(engine::Sound::soundOn() ? "Sound: on" : "Sound: off");
    if (musicText) musicText->SetText(engine::Sound::musicOn() ? "Music: on" : "Music: off");
    // The off picture needs both switches off: with sound off and music on, onSprite stays.
    if (openIcon)
        openIcon->SetSprite(engine::Sound::soundOn() || engine::Sound::musicOn() ? onSprite
                                                                                 : offSprite);
}
