#pragma once
// The window's sound: SDL_mixer on the default audio device, playing the generated cue
// sounds on a pool of channels and the music loop on a channel of its own, with a peak
// limiter on the mix. Without a device it logs one line and stays silent.
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound.h"

struct Mix_Chunk;

namespace audio {

class PeakLimiter;

// What the mixer has done so far: sample frames mixed, and the audio thread's processor
// time spent on them (mixing, converting and handing to the device).
struct MixLoad {
    long long frames = 0;
    double cpuSeconds = 0;
};

class MixerOutput final : public engine::SoundOutput {
  public:
    static constexpr int kRate = 48000;
    static constexpr int kChannels = 16;  // the music's and fifteen for cues

    MixerOutput();
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    // Opens the device and generates every sound. False, after one log line saying why,
    // when there is no device: the output then stays silent.
    bool Open();
    bool isOpen() const { return open_; }

    void PlayCue(std::string_view cue) override;
    void StopCues() override;
    void SetMusic(std::string_view track, float volume) override;
    void SetPaused(bool paused) override;

    // The cue over and over until StopCues; false for a cue without a sound.
    bool LoopCue(std::string_view cue);
    MixLoad load() const;

  private:
    struct Sound;
    bool Play(std::string_view cue, int loops);
    static void PostMix(void* self, unsigned char* stream, int bytes);
    static void MusicGain(int channel, void* stream, int bytes, void* self);

    bool open_ = false;
    bool sdlStarted_ = false;
    std::map<std::string, std::unique_ptr<Sound>, std::less<>> sounds_;
    std::map<std::string, std::unique_ptr<Sound>, std::less<>> music_;
    std::vector<std::string> unknown_;
    std::string track_;
    // The music's gain: set on the main thread, followed smoothly on the audio thread.
    std::atomic<float> musicTarget_{0};
    std::atomic<bool> musicRestart_{false};
    float musicGain_ = 0;  // the audio thread's
    std::unique_ptr<PeakLimiter> limiter_;
    std::atomic<long long> framesMixed_{0};
    std::atomic<long long> cpuNanos_{0};
    long long lastCpuStamp_ = -1;
};

}  // namespace audio
