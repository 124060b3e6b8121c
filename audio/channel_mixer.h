#pragma once
// The mix itself, with no device: sixteen channels of mono sounds kept in 16 bits, the first
// for the music loop and fifteen for cues, summed in float and passed through the peak
// limiter. The owner calls Mix from the audio thread and everything else from its own,
// holding one lock around both; nothing here allocates after construction.
#include <array>
#include <cstdint>
#include <span>

#include "audio/limiter.h"
#include "audio/stored_sound.h"

namespace audio {

class ChannelMixer {
  public:
    static constexpr int kChannels = 16;  // the music's and fifteen for cues
    static constexpr int kCueChannels = kChannels - 1;

    // `fadeSeconds`: the music's fade in and out; `glideSeconds`: how long its gain takes
    // to follow a change from silence to full.
    explicit ChannelMixer(int rate, float fadeSeconds = 0.25f, float glideSeconds = 0.3f);

    // On a free cue channel, or on the oldest cue's when all of them sound. The sound
    // must outlive the cue. The cue's channel (1 to 15); -1 for an empty sound.
    int PlayCue(const StoredSound& sound, bool loop);
    void StopCues();
    // The loop from its start, fading in from silence at the music's gain; a loop
    // sounding or fading out gives way to it.
    void StartMusic(const StoredSound& loop);
    // From where the fade is now to silence; then the channel is free.
    void FadeOutMusic();
    // The gain the music glides to.
    void SetMusicGain(float gain);
    // Paused, the mix is silence and every channel holds its place.
    void SetPaused(bool paused) { paused_ = paused; }

    bool paused() const { return paused_; }
    bool musicSounding() const { return channels_[0].sounding(); }
    int cuesSounding() const;

    // Writes `frames` samples of the mix over `out`.
    void Mix(float* out, int frames);

  private:
    struct Channel {
        std::span<const std::int16_t> sound;
        float step = 0;
        std::size_t position = 0;
        bool loop = false;
        std::uint64_t started = 0;  // order of starting, for the oldest cue
        bool sounding() const { return !sound.empty(); }
        void Stop() { sound = {}; }
    };
    void MixCue(Channel& channel, float* out, int frames);
    void MixMusic(float* out, int frames);

    std::array<Channel, kChannels> channels_{};
    std::uint64_t starts_ = 0;
    bool paused_ = false;
    const float fadeFrames_;
    const float glideStep_;  // gain per frame
    float fade_ = 0;
    float fadeStep_ = 0;
    float musicGain_ = 0;
    float musicTarget_ = 0;
    PeakLimiter limiter_;
};

}  // namespace audio
