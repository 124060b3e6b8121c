#include "audio/channel_mixer.h"

#include <algorithm>

namespace audio {
namespace {
constexpr int kMusic = 0;
}  // namespace

ChannelMixer::ChannelMixer(int rate, float fadeSeconds, float glideSeconds)
    : fadeFrames_(std::max(1.0f, fadeSeconds * static_cast<float>(rate))),
      glideStep_(1.0f / std::max(1.0f, glideSeconds * static_cast<float>(rate))),
      limiter_(rate) {}

int ChannelMixer::PlayCue(std::span<const float> sound, bool loop) {
    if (sound.empty()) return -1;
    // The first free channel; when every one sounds, the oldest cue gives way.
    int chosen = 1;
    for (int c = 1; c < kChannels; ++c) {
        if (!channels_[c].sounding()) {
            chosen = c;
            break;
        }
        if (channels_[c].started < channels_[chosen].started) chosen = c;
    }
    channels_[chosen] = {sound, 0, loop, ++starts_};
    return chosen;
}

void ChannelMixer::StopCues() {
    for (int c = 1; c < kChannels; ++c) channels_[c].Stop();
}

void ChannelMixer::StartMusic(std::span<const float> loop) {
    channels_[kMusic] = {loop, 0, true, ++starts_};
    fade_ = 0;
    fadeStep_ = 1.0f / fadeFrames_;
    // A loop that starts afresh starts at its level; its fade-in brings it up.
    musicGain_ = musicTarget_;
}

void ChannelMixer::FadeOutMusic() {
    if (!musicSounding()) return;
    if (fade_ <= 0) return channels_[kMusic].Stop();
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
    std::fill(out, out + std::max(0, frames), 0.0f);
    if (paused_ || frames <= 0) return;
    MixMusic(out, frames);
    for (int c = 1; c < kChannels; ++c) MixCue(channels_[c], out, frames);
    limiter_.Process(out, frames, 1);
}

void ChannelMixer::MixCue(Channel& channel, float* out, int frames) {
    for (int f = 0; f < frames && channel.sounding(); ++f) {
        out[f] += channel.sound[channel.position];
        if (++channel.position < channel.sound.size()) continue;
        if (channel.loop)
            channel.position = 0;
        else
            channel.Stop();
    }
}

void ChannelMixer::MixMusic(float* out, int frames) {
    Channel& music = channels_[kMusic];
    for (int f = 0; f < frames && music.sounding(); ++f) {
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
        out[f] += music.sound[music.position] * fade_ * musicGain_;
        if (++music.position == music.sound.size()) music.position = 0;
    }
}

}  // namespace audio
