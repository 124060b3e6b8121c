#pragma once
// The window's sound: SDL's default audio device, fed by a ChannelMixer that plays the
// generated cue sounds on a pool of channels and the music loop on a channel of its own,
// with a peak limiter on the mix. Without a device it logs one line and stays silent. The
// sounds are generated in the background (a thread of their own; a page, without threads,
// waits for them after its first frame), so opening does not hold up the first frame; cues
// raised before they are ready are not heard, the music starts as soon as it is. The window
// opens the device in the background too.
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/channel_mixer.h"
#include "audio/stored_sound.h"
#include "engine/audio/sound.h"
#include "engine/core/background_task.h"

namespace audio {

// What the mixer has done so far: sample frames mixed, and the audio thread's processor
// time spent on them (mixing, converting and handing to the device).
struct MixLoad {
    long long frames = 0;
    double cpuSeconds = 0;
};

class MixerOutput final : public engine::SoundOutput {
  public:
    static constexpr int kRate = 48000;
    static constexpr int kChannels = ChannelMixer::kChannels;

    MixerOutput();
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    // Opens the device and starts generating every sound. False, after one log line saying
    // why, when there is no device: the output then stays silent.
    bool Open();
    // The same off the caller's thread, as finding the device may take a tenth of a second
    // (more without one): until it is open every call is dropped but the music asked for.
    void OpenInBackground();
    // The device is open (with OpenInBackground, it may not be yet).
    bool isOpen() const { return open_; }
    // Until the device is tried and every sound is generated; for tests, benchmarks and the
    // page.
    void WaitForSounds();

    void PlayCue(std::string_view cue) override;
    void StopCues() override;
    void SetMusic(std::string_view track, float volume) override;
    void SetPaused(bool paused) override;

    // The cue over and over until StopCues; false for a cue without a sound.
    bool LoopCue(std::string_view cue);
    MixLoad load() const;

  private:
    using Sounds = std::map<std::string, StoredSound, std::less<>>;
    // Its lines are handed to the main thread when it runs in the background.
    bool OpenDevice(bool inBackground);
    void Generate();
    bool Play(std::string_view cue, bool loop);
    // Starts or fades out the loop to match `wantedTrack_`; the mutex held.
    void ApplyMusic();
    static void Fill(void* self, unsigned char* stream, int bytes);

    // Set once the device is open, on whichever thread opened it.
    std::atomic<bool> open_{false};
    bool sdlStarted_ = false;
    unsigned device_ = 0;  // SDL_AudioDeviceID
    std::optional<engine::BackgroundTask> generator_;
    // Guards what the generator hands over, the music's state and the pause. Taken before
    // the device's lock, which guards the mixer and is held while the audio thread mixes.
    std::mutex mutex_;
    bool ready_ = false;
    bool paused_ = false;
    Sounds sounds_;
    Sounds music_;
    std::vector<std::string> unknown_;
    std::string wantedTrack_;
    std::string track_;
    float musicVolume_ = 0;
    ChannelMixer mixer_{kRate};
    std::atomic<long long> framesMixed_{0};
    std::atomic<long long> cpuNanos_{0};
    long long lastCpuStamp_ = -1;
};

}  // namespace audio
