/*
 * Builds the game's sound effects from tones and noise instead of loading them. A table pairs each
 * cue name with a peak level and a function that adds the cue's layers to an empty buffer, using
 * small helpers for bells, glides and hiss. SynthesizeCue finds the row, renders into a buffer of
 * fixed length, cuts and fades the tail, and scales the result to the row's peak. Gains inside a
 * function therefore set the balance between its layers, not the final loudness.
 */
#include "audio/cue_sounds.h"

#include <algorithm>
#include <functional>

#include "audio/synth.h"

namespace audio {
namespace {

// Peaks of the cues, below full scale so a few at once stay clear of the limiter: short
// frequent ticks quietest, the moments of a run louder, fanfares loudest.
constexpr float kTick = 0.22f;
constexpr float kSoft = 0.35f;
constexpr float kMoment = 0.5f;
constexpr float kFanfare = 0.6f;
// Square waves carry more power for their peak; they stand lower to sound as loud.
constexpr float kSquare = 0.25f;

const std::vector<Partial> kBell = {{2.0f, 0.35f}, {3.0f, 0.12f}, {4.2f, 0.06f}};
const std::vector<Partial> kGlass = {{2.76f, 0.3f}, {5.4f, 0.12f}};

// No level is held after the decay, so the note dies away by itself, like a plucked string, even
// while it is held.
Envelope Pluck(float decay, float release = 0.05f) {
    return {0.002f, decay, 0.0f, release};
}

// The pitch is steady and the note is held just as long as it decays. Its overtones get half that
// time, 0.175 s for a bell of 0.35 s, so the sound starts bright and ends on the plain tone.
Tone Bell(float midi, float decay, float gain) {
    Tone tone;
    tone.from = tone.to = NoteHz(midi);
    tone.held = decay;
    tone.envelope = Pluck(decay, 0.02f);
    tone.gain = gain;
    tone.partials = kBell;
    tone.partialDecay = decay * 0.5f;
    return tone;
}

// Sets what the recipes share; partials, vibrato, tremolo and low-pass keep their defaults until
// the caller sets them. Equal frequencies give a steady note.
Tone Glide(Wave wave, float fromHz, float toHz, float held, Envelope envelope, float gain) {
    Tone tone;
    tone.wave = wave;
    tone.from = fromHz;
    tone.to = toHz;
    tone.held = held;
    tone.envelope = envelope;
    tone.gain = gain;
    return tone;
}

// The tone through a low-pass at `hz`.
Tone Softened(Tone tone, float hz) {
    tone.lowpass = hz;
    return tone;
}

// The seeds passed below are fixed and differ from layer to layer, so no two hisses ask for the
// same noise.
Noise Hiss(float held, Envelope envelope, float gain, float lowFrom, float lowTo, float high,
           std::uint32_t seed) {
    return {held, envelope, gain, lowFrom, lowTo, high, seed};
}

void TutuGrow(Pcm& p) {
    const float notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6, rising
    // Adding 12 lifts the listed notes by an octave, 72 to 84, so growing sounds higher than
    // shrinking, which plays them as written.
    for (int i = 0; i < 4; ++i) AddTone(p, i * 0.06, Bell(notes[i] + 12, 0.35f, 0.5f));
    AddTone(p, 0, Glide(Wave::Sine, NoteHz(84), NoteHz(96), 0.25f, {0.05f, 0.2f, 0, 0.1f}, 0.12f));
}

void TutuShrink(Pcm& p) {
    const float notes[] = {84, 79, 76, 72};  // the grow chime turned round
    for (int i = 0; i < 4; ++i) AddTone(p, i * 0.06, Bell(notes[i], 0.3f, 0.45f));
    AddTone(p, 0, Glide(Wave::Triangle, 880, 330, 0.3f, {0.01f, 0.3f, 0.3f, 0.08f}, 0.3f));
}

void SawHit(Pcm& p) {
    AddNoise(p, 0, Hiss(0.05f, {0.001f, 0.12f, 0.1f, 0.1f}, 1.0f, 9000, 2500, 1200, 7));
    Tone ring = Glide(Wave::Sine, 930, 900, 0.3f, Pluck(0.3f), 0.35f);
    ring.partials = kGlass;
    ring.partialDecay = 0.12f;
    AddTone(p, 0, ring);
    AddTone(p, 0, Glide(Wave::Square, 180, 90, 0.08f, Pluck(0.08f), 0.25f));
}

void CoinTouch(Pcm& p) {
    // The classic two-step ping: a short B5, then a ringing E6.
    const float b5 = NoteHz(83), e6 = NoteHz(88);
    AddTone(p, 0,
            Softened(Glide(Wave::Square, b5, b5, 0.05f, {0.001f, 0.05f, 1, 0.005f}, 0.25f), 7000));
    // The first note is held for 0.05 s and released over 0.005 s, so this one starts at 0.055 s,
    // just as it ends.
    AddTone(p, 0.055,
            Softened(Glide(Wave::Square, e6, e6, 0.02f, Pluck(0.28f, 0.25f), 0.25f), 7000));
}

void CoinArrive(Pcm& p) {
    AddTone(p, 0, Bell(96, 0.12f, 0.5f));  // C7
    AddTone(p, 0.03, Bell(103, 0.1f, 0.25f));
}

void RivalKick(Pcm& p) {
    AddTone(p, 0, Glide(Wave::Sine, 170, 48, 0.14f, {0.001f, 0.16f, 0, 0.04f}, 0.9f));
    AddNoise(p, 0, Hiss(0.03f, {0.001f, 0.05f, 0, 0.03f}, 0.8f, 2500, 800, 0, 11));
    // A whoosh before the thud: the leg swinging.
    AddNoise(p, 0, Hiss(0.08f, {0.03f, 0.05f, 0, 0.04f}, 0.4f, 1500, 4000, 400, 12));
}

void IceEnter(Pcm& p) {
    const float notes[] = {100, 103, 107};  // E7 G7 B7: a glassy cluster
    for (int i = 0; i < 3; ++i) {
        Tone glint = Bell(notes[i], 0.4f, 0.3f);
        glint.partials = kGlass;
        glint.tremoloRate = 14;
        glint.tremoloDepth = 0.4f;
        AddTone(p, i * 0.04, glint);
    }
    AddNoise(p, 0, Hiss(0.25f, {0.02f, 0.25f, 0, 0.1f}, 0.5f, 12000, 5000, 4000, 21));
}

void IceLeave(Pcm& p) {
    AddTone(p, 0, Glide(Wave::Sine, NoteHz(103), NoteHz(96), 0.12f, Pluck(0.16f), 0.5f));
    AddNoise(p, 0, Hiss(0.06f, {0.002f, 0.06f, 0, 0.04f}, 0.3f, 9000, 4000, 3000, 22));
}

void Fall(Pcm& p) {
    // A slide whistle down, then a soft bump.
    Tone whistle = Glide(Wave::Sine, 1300, 180, 0.75f, {0.02f, 0.1f, 0.8f, 0.1f}, 0.6f);
    whistle.vibratoRate = 7;
    whistle.vibratoDepth = 0.4f;
    AddTone(p, 0, whistle);
    // The whistle is held to 0.75 s and fades until 0.85 s, so the bump at 0.8 s lands on its tail
    // and leaves no gap.
    AddTone(p, 0.8, Glide(Wave::Sine, 110, 45, 0.15f, Pluck(0.2f), 0.7f));
    AddNoise(p, 0.8, Hiss(0.05f, {0.001f, 0.1f, 0, 0.05f}, 0.4f, 1200, 300, 0, 31));
}

void Hop(Pcm& p) {
    AddTone(p, 0, Glide(Wave::Triangle, 280, 760, 0.14f, {0.005f, 0.15f, 0.4f, 0.05f}, 0.6f));
    // Twice the frequency at both ends keeps this layer an octave above the first; at a quarter of
    // the gain it colours the sound without leading it.
    AddTone(p, 0, Glide(Wave::Sine, 560, 1520, 0.14f, {0.005f, 0.15f, 0.2f, 0.05f}, 0.15f));
}

void FinishFlight(Pcm& p) {
    // Wind rising as she lifts off, then easing.
    AddNoise(p, 0, Hiss(1.2f, {0.5f, 0.7f, 0.6f, 0.6f}, 1.0f, 500, 2600, 200, 41));
    AddNoise(p, 0.1, Hiss(1.0f, {0.6f, 0.4f, 0.5f, 0.6f}, 0.5f, 2000, 5000, 1500, 42));
}

void FinishTap(Pcm& p) {
    AddTone(p, 0, Glide(Wave::Sine, 1500, 900, 0.04f, Pluck(0.05f, 0.01f), 0.8f));
}

void Multiplier(Pcm& p) {
    // A short fanfare: a pickup of three, then the chord held.
    const float pickup[] = {67, 72, 76};  // G4 C5 E5
    for (int i = 0; i < 3; ++i) {
        float hz = NoteHz(pickup[i]);
        Tone note = Glide(Wave::Saw, hz, hz, 0.08f, {0.01f, 0.05f, 0.7f, 0.03f}, 0.22f);
        note.lowpass = 3500;
        AddTone(p, i * 0.1, note);
    }
    // The pickup notes start at 0, 0.1 and 0.2 s, so the chord at 0.3 s falls on the next beat.
    // Its four notes sound together and have lower gains than the pickup's single ones.
    for (float note : {72.0f, 76.0f, 79.0f, 84.0f}) {
        float hz = NoteHz(note);
        Tone brass = Glide(Wave::Saw, hz, hz, 0.45f, {0.02f, 0.15f, 0.6f, 0.25f}, 0.14f);
        brass.vibratoRate = 5.5f;
        brass.vibratoDepth = 0.08f;
        brass.lowpass = 3000;
        AddTone(p, 0.3, brass);
    }
    AddTone(p, 0.3, Glide(Wave::Triangle, NoteHz(48), NoteHz(48), 0.45f, Pluck(0.6f, 0.2f), 0.4f));
    AddTone(p, 0.3, Bell(96, 0.5f, 0.15f));
}

void Button(Pcm& p) {
    AddTone(p, 0, Glide(Wave::Sine, 1800, 1400, 0.02f, Pluck(0.03f, 0.01f), 0.7f));
    AddNoise(p, 0, Hiss(0.004f, {0.0005f, 0.006f, 0, 0.004f}, 0.4f, 8000, 8000, 2000, 51));
}

void CoinCount(Pcm& p) {
    AddTone(p, 0, Bell(98, 0.03f, 0.6f));
}

void Claim(Pcm& p) {
    const float notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) AddTone(p, i * 0.07, Bell(notes[i], 0.45f, 0.4f));
    // The five notes start 0.07 s apart, the last at 0.28 s, so 0.35 s is the sixth step of the
    // same run.
    AddTone(p, 0.35, Bell(91, 0.6f, 0.2f));
}

void GiftUnwrap(Pcm& p) {
    // Paper rustles, then sparkles.
    for (int i = 0; i < 5; ++i)
        AddNoise(p, i * 0.045,
                 Hiss(0.03f, {0.005f, 0.04f, 0, 0.02f}, 0.6f, 6000, 3000, 1500,
                      61 + static_cast<std::uint32_t>(i)));
    const float notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) AddTone(p, 0.25 + i * 0.05, Bell(notes[i], 0.35f, 0.3f));
}

void DailyGift(Pcm& p) {
    // A little shower of coin pings.
    const double times[] = {0, 0.07, 0.12, 0.21, 0.27, 0.36, 0.44};
    const float notes[] = {88, 91, 88, 93, 91, 96, 100};
    // The two arrays are read in step, so both need seven entries.
    for (int i = 0; i < 7; ++i) AddTone(p, times[i], Bell(notes[i], 0.2f, 0.35f));
}

void Revive(Pcm& p) {
    for (float note : {60.0f, 64.0f, 67.0f}) {
        float hz = NoteHz(note);
        Tone swell = Glide(Wave::Triangle, hz * 0.5f, hz, 0.45f, {0.3f, 0.2f, 0.7f, 0.3f}, 0.2f);
        swell.tremoloRate = 6;
        swell.tremoloDepth = 0.2f;
        AddTone(p, 0, swell);
    }
    const float sparkle[] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; ++i) AddTone(p, 0.3 + i * 0.06, Bell(sparkle[i], 0.3f, 0.2f));
}

void NoCoins(Pcm& p) {
    // Two low buzzes, the second lower: "no".
    const float e3 = NoteHz(52), c3 = NoteHz(48), b2 = NoteHz(47);
    AddTone(p, 0,
            Softened(Glide(Wave::Square, e3, e3, 0.1f, {0.005f, 0.05f, 0.7f, 0.03f}, 0.35f), 2500));
    // The first buzz is over at 0.13 s, so a gap of 0.01 s keeps the two apart. This one also
    // sinks a semitone, from C3 to B2.
    AddTone(
        p, 0.14,
        Softened(Glide(Wave::Square, c3, b2, 0.16f, {0.005f, 0.05f, 0.7f, 0.06f}, 0.35f), 2500));
}

void Purchase(Pcm& p) {
    // Ka-ching: a drawer's rattle, then two bright rings.
    AddNoise(p, 0, Hiss(0.05f, {0.001f, 0.06f, 0, 0.03f}, 0.7f, 5000, 2000, 800, 71));
    AddTone(p, 0.06, Bell(91, 0.35f, 0.4f));
    AddTone(p, 0.1, Bell(96, 0.45f, 0.35f));
}

void Unlock(Pcm& p) {
    AddTone(p, 0, Glide(Wave::Triangle, 400, 1600, 0.25f, {0.01f, 0.25f, 0.5f, 0.05f}, 0.3f));
    AddTone(p, 0.02, Glide(Wave::Square, 2200, 2200, 0.01f, Pluck(0.02f, 0.01f), 0.2f));  // click
    // The chord enters when the slide's 0.25 s hold ends.
    for (float note : {79.0f, 84.0f, 88.0f}) AddTone(p, 0.25, Bell(note, 0.55f, 0.25f));
}

// Room for any recipe; what is left silent is cut.
constexpr double kLongest = 3.0;
constexpr double kFadeOut = 0.003;

struct Recipe {
    std::string_view cue;
    float peak;
    void (*write)(Pcm&);
};

// CueNames lists the cues in this order, and a cue without a row here cannot be synthesized.
constexpr Recipe kRecipes[] = {
    {"tutu_grow", kMoment, TutuGrow},
    {"tutu_shrink", kMoment, TutuShrink},
    {"saw_hit", kMoment, SawHit},
    {"coin_touch", kSquare, CoinTouch},
    {"coin_arrive", kTick, CoinArrive},
    {"rival_kick", kMoment, RivalKick},
    {"ice_enter", kSoft, IceEnter},
    {"ice_leave", kSoft, IceLeave},
    {"fall", kMoment, Fall},
    {"hop", kSoft, Hop},
    {"finish_flight", kSoft, FinishFlight},
    {"finish_tap", kTick, FinishTap},
    {"multiplier", kFanfare, Multiplier},
    {"button", kTick, Button},
    {"coin_count", kTick, CoinCount},
    {"claim", kFanfare, Claim},
    {"gift_unwrap", kMoment, GiftUnwrap},
    {"daily_gift", kMoment, DailyGift},
    {"revive", kMoment, Revive},
    {"no_coins", kSquare, NoCoins},
    {"purchase", kMoment, Purchase},
    {"unlock", kMoment, Unlock},
};

// Cuts the silent tail so a chunk is no longer than its sound, and fades the last few
// milliseconds so it cannot end in a click.
void TrimSilence(Pcm& pcm) {
    // Searches from the end; base() of the hit is the place just after the last audible sample,
    // which is therefore kept. A wholly silent buffer is emptied, and the fade below then has
    // nothing to do.
    auto last = std::find_if(pcm.samples.rbegin(), pcm.samples.rend(),
                             [](float s) { return s > 1e-4f || s < -1e-4f; });
    pcm.samples.erase(last.base(), pcm.samples.end());
    auto fade = std::min(pcm.samples.size(), static_cast<std::size_t>(kFadeOut * pcm.rate));
    // Counts from the end: the last sample is multiplied by 0 and the factor grows towards 1 going
    // back. In a fade of 100 samples, the one 50 before the last is halved.
    for (std::size_t i = 0; i < fade; ++i)
        pcm.samples[pcm.samples.size() - 1 - i] *= static_cast<float>(i) / fade;
}

}  // namespace

std::vector<std::string_view> CueNames() {
    std::vector<std::string_view> names;
    for (const Recipe& recipe : kRecipes) names.push_back(recipe.cue);
    return names;
}

// Empty when no recipe has this name; the names CueNames gives are all found.
std::optional<Pcm> SynthesizeCue(std::string_view cue, int rate) {
    for (const Recipe& recipe : kRecipes) {
        if (recipe.cue != cue) continue;
        Pcm pcm(rate, kLongest);
        recipe.write(pcm);
        TrimSilence(pcm);
        // Done after the trim and the fade, so the peak is set on the samples that are returned.
        pcm.Normalize(recipe.peak);
        return pcm;
    }
    return std::nullopt;
}

}  // namespace audio
