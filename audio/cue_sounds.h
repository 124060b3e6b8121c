#pragma once
// The sound of every cue the game raises, generated from a recipe: notes and noise on the
// instruments of synth.h, then brought to the cue's loudness.
#include <optional>
#include <string_view>
#include <vector>

#include "audio/pcm.h"

namespace audio {

// Every cue with a sound, in the table's order.
std::vector<std::string_view> CueNames();

// The cue's sound at `rate`; empty for a name without a recipe.
std::optional<Pcm> SynthesizeCue(std::string_view cue, int rate);

}  // namespace audio
