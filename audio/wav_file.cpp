/*
 * Builds the file in memory, a 44-byte header and then the samples, and writes it in one call; the
 * Put helpers append low byte first, as WAV requires, whatever the machine's byte order.
 */
#include "audio/wav_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace audio {
namespace {

void Put16(std::vector<char>& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>(value >> 8));
}

void Put32(std::vector<char>& out, std::uint32_t value) {
    Put16(out, static_cast<std::uint16_t>(value & 0xffff));
    Put16(out, static_cast<std::uint16_t>(value >> 16));
}

void PutTag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool WriteWav(const std::filesystem::path& file, const StoredSound& sound, int rate,
              std::string& error) {
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // Counts what follows this field, so the 8 bytes up to its end are left out of the 44: 100
    // samples give 236.
    Put32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    Put32(bytes, 16);
    Put16(bytes, 1);  // integer PCM
    Put16(bytes, 1);  // mono
    Put32(bytes, static_cast<std::uint32_t>(rate));
    Put32(bytes, static_cast<std::uint32_t>(rate) * 2);
    Put16(bytes, 2);
    Put16(bytes, 16);
    PutTag(bytes, "data");
    Put32(bytes, dataBytes);
    // The header has no field for the sound's step, so levels are rescaled to full scale: 0.5
    // becomes 16384. Clamping first keeps louder ones from wrapping in 16 bits.
    for (std::size_t i = 0; i < sound.samples.size(); ++i)
        Put16(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(
                         std::lround(std::clamp(sound.At(i), -1.0f, 1.0f) * 32767.0f))));
    std::ofstream out(file, std::ios::binary);
    if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open lands here too, with the write skipped.
    if (!out) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace audio
