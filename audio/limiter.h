#pragma once
// The last stage of the mix: a peak limiter, so however many sounds play at once the output
// never reaches full scale and never clips. Instant attack, smooth release.
namespace audio {

class PeakLimiter {
  public:
    // `ceiling` is the highest level let through; `releaseSeconds` how long the gain takes
    // to recover once the peak has passed.
    PeakLimiter(int rate, float ceiling = 0.9f, float releaseSeconds = 0.08f);

    // Interleaved frames of `channels` samples, in place; every channel of a frame gets the
    // same gain, so the stereo image holds.
    void Process(float* samples, int frames, int channels);
    float gain() const { return gain_; }

  private:
    float ceiling_;
    float recover_;  // share of the remaining gap to unity regained per frame
    float gain_ = 1;
};

}  // namespace audio
