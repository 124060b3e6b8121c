#include "audio/mixer_output.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <ctime>
#include <utility>

#include "audio/cue_sounds.h"
#include "audio/music.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"

namespace audio {
namespace {

constexpr int kBufferFrames = 1024;

// The log is the main thread's: a line from the background opener is handed to it.
void Say(bool inBackground, engine::LogLevel level, std::string text) {
    if (!inBackground) return engine::Log::Write(level, text);
    engine::MainThread::Post([level, text = std::move(text)] { engine::Log::Write(level, text); });
}

// While it is held the audio thread does not mix.
class DeviceLock {
  public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    SDL_AudioDeviceID device_;
};

long long ThreadCpuNanos() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

}  // namespace

MixerOutput::MixerOutput() = default;

MixerOutput::~MixerOutput() {
    WaitForSounds();
    if (open_) SDL_CloseAudioDevice(device_);
    // The sounds go after the device, which may still have read them.
    sounds_.clear();
    music_.clear();
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerOutput::Open() {
    if (open_ || generator_) return open_;
    if (!OpenDevice(false)) return false;
    generator_.emplace([this] { Generate(); });
    return true;
}

void MixerOutput::OpenInBackground() {
    if (open_ || generator_) return;
    generator_.emplace([this] {
        if (OpenDevice(true)) Generate();
    });
}

bool MixerOutput::OpenDevice(bool inBackground) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Say(inBackground, engine::LogLevel::Warning,
            std::string("audio: no sound (") + SDL_GetError() + "); the game goes on silent");
        return false;
    }
    sdlStarted_ = true;
    // Mixed in float so the limiter sees every peak, and mono: every sound is, and SDL puts
    // the mix on each of the device's speakers, converting for the device as it needs.
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = kBufferFrames;
    wanted.callback = &MixerOutput::Fill;
    wanted.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        Say(inBackground, engine::LogLevel::Warning,
            std::string("audio: no sound device (") + SDL_GetError() +
                "); the game goes on silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlStarted_ = false;
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    Say(inBackground, engine::LogLevel::Info,
        std::string("audio: ") + std::to_string(kRate) + " Hz mono on " +
            SDL_GetCurrentAudioDriver());
    open_ = true;
    return true;
}

void MixerOutput::WaitForSounds() {
    if (generator_) generator_->Join();
}

// The generator's thread: it touches nothing shared until it hands the sounds over. Each
// sound's float copy is gone once it is stored in 16 bits, so one is held at a time; the
// music's, the largest, first, before any stored cue adds to it.
void MixerOutput::Generate() {
    Sounds sounds, music;
    if (auto pcm = SynthesizeMusic("theme", kRate)) music.emplace("theme", Store(pcm->samples));
    for (std::string_view cue : CueNames())
        if (auto pcm = SynthesizeCue(cue, kRate)) sounds.emplace(cue, Store(pcm->samples));
    std::lock_guard lock(mutex_);
    sounds_ = std::move(sounds);
    music_ = std::move(music);
    ready_ = true;
    // Music asked for meanwhile starts now, paused if the window was meanwhile.
    DeviceLock device(device_);
    mixer_.SetPaused(paused_);
    mixer_.SetMusicGain(musicVolume_);
    if (music_.count(wantedTrack_)) ApplyMusic();
}

bool MixerOutput::Play(std::string_view cue, bool loop) {
    auto it = sounds_.find(cue);
    if (it == sounds_.end()) {
        if (std::find(unknown_.begin(), unknown_.end(), cue) == unknown_.end()) {
            unknown_.emplace_back(cue);
            engine::Log::Warning("audio: no sound for the cue \"" + std::string(cue) + "\"");
        }
        return false;
    }
    DeviceLock device(device_);
    return mixer_.PlayCue(it->second, loop) >= 0;
}

void MixerOutput::PlayCue(std::string_view cue) {
    if (!open_) return;
    std::lock_guard lock(mutex_);
    if (ready_) Play(cue, false);
}

bool MixerOutput::LoopCue(std::string_view cue) {
    if (!open_) return false;
    std::lock_guard lock(mutex_);
    return ready_ && Play(cue, true);
}

void MixerOutput::StopCues() {
    if (!open_) return;
    std::lock_guard lock(mutex_);
    if (!ready_) return;
    DeviceLock device(device_);
    mixer_.StopCues();
}

void MixerOutput::SetMusic(std::string_view track, float volume) {
    // Remembered while the device is being opened; never heard without one.
    std::lock_guard lock(mutex_);
    if (track.empty() || volume <= 0) {
        wantedTrack_.clear();
    } else {
        musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
        wantedTrack_ = track;
    }
    if (!ready_) return;
    if (!wantedTrack_.empty() && !music_.count(wantedTrack_)) {
        engine::Log::Warning("audio: no music called \"" + wantedTrack_ + "\"");
        wantedTrack_.clear();
    }
    DeviceLock device(device_);
    mixer_.SetMusicGain(musicVolume_);
    ApplyMusic();
}

// The mutex and the device's lock held.
void MixerOutput::ApplyMusic() {
    if (wantedTrack_ == track_) return;
    track_ = wantedTrack_;
    if (track_.empty())
        mixer_.FadeOutMusic();
    else
        mixer_.StartMusic(music_.at(track_));
}

void MixerOutput::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
    if (!ready_) return;  // the generator applies it on handing over
    DeviceLock device(device_);
    mixer_.SetPaused(paused);
}

MixLoad MixerOutput::load() const {
    return {framesMixed_.load(), static_cast<double>(cpuNanos_.load()) * 1e-9};
}

// The audio thread, with the device's lock held.
void MixerOutput::Fill(void* self, unsigned char* stream, int bytes) {
    auto& output = *static_cast<MixerOutput*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float));
    output.mixer_.Mix(reinterpret_cast<float*>(stream), frames);
    // The time since the last call is what the audio thread spent on one buffer.
    long long now = ThreadCpuNanos();
    if (output.lastCpuStamp_ >= 0) output.cpuNanos_ += now - output.lastCpuStamp_;
    output.framesMixed_ += frames;
    output.lastCpuStamp_ = now;
}

}  // namespace audio
