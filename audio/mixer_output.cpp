#include "audio/mixer_output.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <ctime>
#include <utility>

#include "audio/cue_sounds.h"
#include "audio/limiter.h"
#include "audio/music.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"

namespace audio {
namespace {

constexpr int kMusicChannel = 0;
constexpr int kCueGroup = 1;
constexpr int kBufferFrames = 1024;
// Every sound is mono: mixed as one channel, SDL puts it on each of the device's speakers.
// Stereo chunks would hold every sample twice.
constexpr int kMixChannels = 1;
constexpr int kMusicFadeMs = 250;
// Seconds for the music to follow a change of its gain, as under a screen.
constexpr float kMusicGlide = 0.3f;

// The log is the main thread's: a line from the background opener is handed to it.
void Say(bool inBackground, engine::LogLevel level, std::string text) {
    if (!inBackground) return engine::Log::Write(level, text);
    engine::MainThread::Post([level, text = std::move(text)] { engine::Log::Write(level, text); });
}

long long ThreadCpuNanos() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

}  // namespace

// A generated sound as the mixer plays it: its float samples and SDL_mixer's chunk over
// them (the chunk borrows the samples).
struct MixerOutput::Sound {
    std::vector<float> frames;
    Mix_Chunk* chunk = nullptr;

    explicit Sound(Pcm&& pcm) : frames(std::move(pcm.samples)) {
        chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(frames.data()),
                                  static_cast<Uint32>(frames.size() * sizeof(float)));
    }
    ~Sound() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

MixerOutput::MixerOutput() = default;

MixerOutput::~MixerOutput() {
    WaitForSounds();
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_SetPostMix(nullptr, nullptr);
        Mix_CloseAudio();
    }
    // The chunks go after the device, which may still have read them.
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
    // Mixed in float so the limiter sees every peak; SDL converts for the device.
    if (Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, kMixChannels, kBufferFrames, nullptr, 0) != 0) {
        Say(inBackground, engine::LogLevel::Warning,
            std::string("audio: no sound device (") + Mix_GetError() +
                "); the game goes on silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlStarted_ = false;
        return false;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1);
    Mix_GroupChannels(1, kChannels - 1, kCueGroup);
    limiter_ = std::make_unique<PeakLimiter>(kRate);
    Mix_SetPostMix(&MixerOutput::PostMix, this);
    Say(inBackground, engine::LogLevel::Info,
        std::string("audio: ") + std::to_string(kRate) + " Hz mono on " +
            SDL_GetCurrentAudioDriver());
    open_ = true;
    return true;
}

void MixerOutput::WaitForSounds() {
    if (generator_) generator_->Join();
}

// The generator's thread: it touches nothing shared until it hands the sounds over.
void MixerOutput::Generate() {
    Sounds sounds, music;
    for (std::string_view cue : CueNames())
        if (auto pcm = SynthesizeCue(cue, kRate))
            sounds.emplace(std::string(cue), std::make_unique<Sound>(std::move(*pcm)));
    if (auto pcm = SynthesizeMusic("theme", kRate))
        music.emplace("theme", std::make_unique<Sound>(std::move(*pcm)));
    std::lock_guard lock(mutex_);
    sounds_ = std::move(sounds);
    music_ = std::move(music);
    ready_ = true;
    // Music asked for meanwhile starts now, paused if the window was meanwhile.
    if (music_.count(wantedTrack_)) ApplyMusic();
    if (paused_) Mix_Pause(-1);
}

bool MixerOutput::Play(std::string_view cue, int loops) {
    auto it = sounds_.find(cue);
    if (it == sounds_.end()) {
        if (std::find(unknown_.begin(), unknown_.end(), cue) == unknown_.end()) {
            unknown_.emplace_back(cue);
            engine::Log::Warning("audio: no sound for the cue \"" + std::string(cue) + "\"");
        }
        return false;
    }
    // When every channel sounds, the oldest cue gives way.
    int channel = Mix_GroupAvailable(kCueGroup);
    if (channel < 0) channel = Mix_GroupOldest(kCueGroup);
    if (channel < 0) return false;
    Mix_PlayChannel(channel, it->second->chunk, loops);
    return true;
}

void MixerOutput::PlayCue(std::string_view cue) {
    if (!open_) return;
    std::lock_guard lock(mutex_);
    if (ready_) Play(cue, 0);
}

bool MixerOutput::LoopCue(std::string_view cue) {
    if (!open_) return false;
    std::lock_guard lock(mutex_);
    return ready_ && Play(cue, -1);
}

void MixerOutput::StopCues() {
    if (open_) Mix_HaltGroup(kCueGroup);
}

void MixerOutput::SetMusic(std::string_view track, float volume) {
    // Remembered while the device is being opened; never heard without one.
    std::lock_guard lock(mutex_);
    if (track.empty() || volume <= 0) {
        wantedTrack_.clear();
    } else {
        musicTarget_ = std::clamp(volume, 0.0f, 1.0f);
        wantedTrack_ = track;
    }
    if (!ready_) return;
    if (!wantedTrack_.empty() && !music_.count(wantedTrack_)) {
        engine::Log::Warning("audio: no music called \"" + wantedTrack_ + "\"");
        wantedTrack_.clear();
    }
    ApplyMusic();
}

void MixerOutput::ApplyMusic() {
    if (wantedTrack_ == track_) return;
    track_ = wantedTrack_;
    if (track_.empty()) {
        Mix_FadeOutChannel(kMusicChannel, kMusicFadeMs);
        return;
    }
    musicRestart_ = true;
    Mix_FadeInChannel(kMusicChannel, music_.at(track_)->chunk, -1, kMusicFadeMs);
    // A channel drops its effects when it stops; the new loop needs its gain again.
    Mix_RegisterEffect(kMusicChannel, &MixerOutput::MusicGain, nullptr, this);
}

void MixerOutput::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
    if (!open_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

MixLoad MixerOutput::load() const {
    return {framesMixed_.load(), static_cast<double>(cpuNanos_.load()) * 1e-9};
}

void MixerOutput::MusicGain(int, void* stream, int bytes, void* self) {
    auto& output = *static_cast<MixerOutput*>(self);
    auto* samples = static_cast<float*>(stream);
    const int frames = bytes / static_cast<int>(kMixChannels * sizeof(float));
    const float target = output.musicTarget_.load();
    const float step = 1.0f / (kMusicGlide * kRate);
    // A loop that starts afresh starts at its level; its own fade-in brings it up.
    if (output.musicRestart_.exchange(false)) output.musicGain_ = target;
    float gain = output.musicGain_;
    for (int f = 0; f < frames; ++f) {
        gain = gain < target ? std::min(target, gain + step) : std::max(target, gain - step);
        samples[f] *= gain;
    }
    output.musicGain_ = gain;
}

void MixerOutput::PostMix(void* self, unsigned char* stream, int bytes) {
    auto& output = *static_cast<MixerOutput*>(self);
    const int frames = bytes / static_cast<int>(kMixChannels * sizeof(float));
    output.limiter_->Process(reinterpret_cast<float*>(stream), frames, kMixChannels);
    // The time since the last call is what the audio thread spent on one buffer.
    long long now = ThreadCpuNanos();
    if (output.lastCpuStamp_ >= 0) output.cpuNanos_ += now - output.lastCpuStamp_;
    output.framesMixed_ += frames;
    output.lastCpuStamp_ = now;
}

}  // namespace audio
