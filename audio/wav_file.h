#pragma once
// Writes a stored sound as a 16-bit mono WAV file, for listening to and measuring the
// generated sounds outside the game.
#include <filesystem>
#include <string>

#include "audio/stored_sound.h"

namespace audio {

// Full scale in the file is a level of 1; anything louder is clipped there. False with the
// reason in `error`.
bool WriteWav(const std::filesystem::path& file, const StoredSound& sound, int rate,
              std::string& error);

}  // namespace audio
