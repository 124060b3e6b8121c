/*
 * Keeps the game's sound settings in one shared state and passes cues and music on to the
 * installed output, if there is one. Cues go straight through when the sound switch is on. Music
 * calls only change what is wanted; UpdateMusic then works out what should be heard and reports it
 * if it differs from last time.
 */
#include "engine/audio/sound.h"

#include "engine/core/game_object.h"
#include "engine/core/hook_call.h"
#include "engine/core/object.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"

namespace engine {
namespace {

struct SoundState {
    SoundOutput* output = nullptr;
    bool soundOn = true;
    bool musicOn = true;
    std::string track;
    bool ducked = false;
    std::string buttonCue;
    // What was last heard, so the trace and the output only hear of changes.
    std::string heardTrack;
    float heardVolume = 0;
};

SoundState state;

void TraceCue(std::string_view cue, const Component* raiser) {
    // Returns before the JSON is built, so cues cost little when nothing is traced.
    if (!Trace::Active()) return;
    nlohmann::json fields = {{"cue", cue}, {"by", ""}, {"object", ""}};
    if (raiser) {
        fields["by"] = ClassNameOf(*raiser);
        fields["object"] = raiser->gameObject().name();
    }
    Trace::Emit("sound", std::move(fields));
}

// Hands the output what should be heard now, when that changed.
void UpdateMusic() {
    // Switching music off leaves the wanted track in place, so switching it on again brings that
    // track back. A playing track has volume 1, or 0.3 when ducked; no track means 0, so ducking
    // silence changes nothing.
    std::string track = state.musicOn ? state.track : std::string();
    float volume = track.empty() ? 0.0f : state.ducked ? Sound::kDuckedVolume : 1.0f;
    if (track == state.heardTrack && volume == state.heardVolume) return;
    // Recorded even without an output, so that SetOutput can tell a new one what to play.
    state.heardTrack = track;
    state.heardVolume = volume;
    Trace::Emit("music", {{"track", track}, {"ducked", !track.empty() && state.ducked}});
    if (state.output) state.output->SetMusic(track, volume);
}

}  // namespace

void Sound::Play(std::string_view cue, const Component& raiser) {
    if (!state.soundOn) return;
    TraceCue(cue, &raiser);
    if (state.output) state.output->PlayCue(cue);
}

void Sound::Play(std::string_view cue) {
    if (!state.soundOn) return;
    // The cast gives null when the running context is not a component; the cue is then traced with
    // empty names.
    const auto* raiser = dynamic_cast<const Component*>(Object::Resolve(World::CurrentContext()));
    TraceCue(cue, raiser);
    if (state.output) state.output->PlayCue(cue);
}

void Sound::PlayMusic(std::string_view track) {
    state.track = track;
    UpdateMusic();
}

void Sound::StopMusic() {
    state.track.clear();
    UpdateMusic();
}

void Sound::SetMusicDucked(bool ducked) {
    state.ducked = ducked;
    UpdateMusic();
}

const std::string& Sound::musicTrack() {
    return state.track;
}

bool Sound::musicDucked() {
    return state.ducked;
}

void Sound::SetSoundOn(bool on) {
    state.soundOn = on;
    if (!on && state.output) state.output->StopCues();
}

bool Sound::soundOn() {
    return state.soundOn;
}

void Sound::SetMusicOn(bool on) {
    state.musicOn = on;
    UpdateMusic();
}

bool Sound::musicOn() {
    return state.musicOn;
}

void Sound::SetButtonCue(std::string_view cue) {
    state.buttonCue = cue;
}

const std::string& Sound::buttonCue() {
    return state.buttonCue;
}

void Sound::SetPaused(bool paused) {
    if (state.output) state.output->SetPaused(paused);
}

void Sound::SetOutput(SoundOutput* output) {
    state.output = output;
    // UpdateMusic reports only changes, so an output installed while music is on would stay silent
    // without this call.
    if (output) output->SetMusic(state.heardTrack, state.heardVolume);
}

void Sound::Reset() {
    // This clears the heard values too, so naming the same track afterwards counts as a change and
    // is reported again.
    state = SoundState{};
}

}  // namespace engine
