/*
 * Sums one looping music channel and a set of cue channels into a mono float buffer, then limits
 * the sum. Starting or stopping a sound just rewrites its channel's state; Mix does the work,
 * advancing the positions, the fade and the gain glide. Channels view samples owned elsewhere, and
 * an empty view marks a channel free.
 */
#include "audio/channel_mixer.h"

#include <algorithm>

namespace audio {
namespace {
constexpr int kMusic = 0;
}  // namespace

// Lengths are held to at least one frame, so a zero fade or glide acts within a frame and neither
// division meets zero.
ChannelMixer::ChannelMixer(int rate, float fadeSeconds, float glideSeconds)
    : fadeFrames_(std::max(1.0f, fadeSeconds * static_cast<float>(rate))),
      glideStep_(1.0f / std::max(1.0f, glideSeconds * static_cast<float>(rate))),
      limiter_(rate) {}

int ChannelMixer::PlayCue(const StoredSound& sound, bool loop) {
    if (sound.empty()) return -1;
    // The first free channel; when every one sounds, the oldest cue gives way.
    int chosen = 1;
    for (int c = 1; c < kChannels; ++c) {
        if (!channels_[c].sounding()) {
            chosen = c;
            break;
        }
        // Start numbers only grow, so the smallest belongs to the oldest cue.
        if (channels_[c].started < channels_[chosen].started) chosen = c;
    }
    channels_[chosen] = {sound.samples, sound.step, 0, loop, ++starts_};
    return chosen;
}

void ChannelMixer::StopCues() {
    for (int c = 1; c < kChannels; ++c) channels_[c].Stop();
}

void ChannelMixer::StartMusic(const StoredSound& loop) {
    channels_[kMusic] = {loop.samples, loop.step, 0, true, ++starts_};
    fade_ = 0;
    fadeStep_ = 1.0f / fadeFrames_;
    // A loop that starts afresh starts at its level; its fade-in brings it up.
    musicGain_ = musicTarget_;
}

void ChannelMixer::FadeOutMusic() {
    if (!musicSounding()) return;
    // Nothing has been mixed since the start, so there is no level to fade from.
    if (fade_ <= 0) return channels_[kMusic].Stop();
    // Takes the full fade length from the present level: at 0.5 with 250 fade frames the step is
    // -0.002.
    fadeStep_ = -fade_ / fadeFrames_;
}

void ChannelMixer::SetMusicGain(float gain) {
    musicTarget_ = std::clamp(gain, 0.0f, 1.0f);
}

int ChannelMixer::cuesSounding() const {
    return static_cast<int>(std::count_if(channels_.begin() + 1, channels_.end(),
                                          [](const Channel& c) { return c.sounding(); }));
}

void ChannelMixer::Mix(float* out, int frames) {
    // Cleared before the pause test, as the channels add to `out` and a paused mix must still
    // overwrite it.
    std::fill(out, out + std::max(0, frames), 0.0f);
    if (paused_ || frames <= 0) return;
    MixMusic(out, frames);
    for (int c = 1; c < kChannels; ++c) MixCue(channels_[c], out, frames);
    limiter_.Process(out, frames, 1);
}

void ChannelMixer::MixCue(Channel& channel, float* out, int frames) {
    // In runs up to the sound's end, so its end is tested once a run, not once a sample;
    // the step in a local, as a store to `out` could otherwise change the channel's.
    const float step = channel.step;
    for (int f = 0; f < frames && channel.sounding();) {
        const std::size_t run =
            std::min(channel.sound.size() - channel.position, static_cast<std::size_t>(frames - f));
        const std::int16_t* in = channel.sound.data() + channel.position;
        for (std::size_t i = 0; i < run; ++i) out[f + i] += static_cast<float>(in[i]) * step;
        f += static_cast<int>(run);
        channel.position += run;
        if (channel.position < channel.sound.size()) continue;
        // A 300-sample loop fills 1024 frames in runs of 300, 300, 300 and 124.
        if (channel.loop)
            channel.position = 0;
        else
            channel.Stop();
    }
}

void ChannelMixer::MixMusic(float* out, int frames) {
    Channel& music = channels_[kMusic];
    for (int f = 0; f < frames && music.sounding(); ++f) {
        // Stepped before the tests: a fade-in starts at 0, which would otherwise stop the music at
        // once.
        fade_ += fadeStep_;
        if (fade_ >= 1) {
            fade_ = 1;
            fadeStep_ = 0;
        } else if (fade_ <= 0) {
            music.Stop();
            break;
        }
        musicGain_ = musicGain_ < musicTarget_ ? std::min(musicTarget_, musicGain_ + glideStep_)
                                               : std::max(musicTarget_, musicGain_ - glideStep_);
        out[f] += static_cast<float>(music.sound[music.position]) * music.step * fade_ * musicGain_;
        if (++music.position == music.sound.size()) music.position = 0;
    }
}

}  // namespace audio
