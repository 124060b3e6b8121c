#pragma once
// The game's side of sound: it raises named cues and names the music; whatever output the
// window installed plays them. Headless there is no output and every cue is only traced, so
// nothing in the simulation ever waits on audio.
#include <string>
#include <string_view>

namespace engine {

class Component;

// What plays the sound: the window's mixer. Calls come on the main thread and must return
// at once.
class SoundOutput {
  public:
    virtual ~SoundOutput() = default;
    virtual void PlayCue(std::string_view cue) = 0;
    // Cuts the cues still sounding.
    virtual void StopCues() = 0;
    // An empty track is silence; volume runs from 0 to 1.
    virtual void SetMusic(std::string_view track, float volume) = 0;
    virtual void SetPaused(bool paused) = 0;
};

class Sound {
  public:
    // Music under a screen plays at this share of its volume.
    static constexpr float kDuckedVolume = 0.3f;

    // Traced as `sound` with the raiser's class and object, then played. While the sound
    // switch is off a cue is neither played nor traced: nothing sounded.
    static void Play(std::string_view cue, const Component& raiser);
    // The raiser is the component whose hook, routine or tween is running, if any.
    static void Play(std::string_view cue);

    // The loop that plays until another is named or StopMusic; naming the playing track
    // again keeps it going, so music carries on across scene loads.
    static void PlayMusic(std::string_view track);
    static void StopMusic();
    static void SetMusicDucked(bool ducked);
    static const std::string& musicTrack();
    static bool musicDucked();

    // The player's switches, honoured at once.
    static void SetSoundOn(bool on);
    static bool soundOn();
    static void SetMusicOn(bool on);
    static bool musicOn();

    // The cue every interactable button raises when clicked; empty for none.
    static void SetButtonCue(std::string_view cue);
    static const std::string& buttonCue();

    // The app went to the background or came back.
    static void SetPaused(bool paused);

    // The output stays the caller's; pass nullptr before destroying it.
    static void SetOutput(SoundOutput* output);
    // Switches on, no music, no output.
    static void Reset();
};

}  // namespace engine
