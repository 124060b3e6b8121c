#pragma once
// Writes a Pcm as a 16-bit mono WAV file, for listening to and measuring the generated
// sounds outside the game.
#include <filesystem>
#include <string>

#include "audio/pcm.h"

namespace audio {

// False with the reason in `error`.
bool WriteWav(const std::filesystem::path& file, const Pcm& pcm, std::string& error);

}  // namespace audio
