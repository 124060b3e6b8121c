// `pirouette sounds --out DIR`: writes every generated cue and the music as WAV files, as the
// mixer keeps them, with a line per sound of its length, peak and loudness, to listen to and
// measure them.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/commands.h"
#include "app/options.h"
#include "audio/cue_sounds.h"
#include "audio/mixer_output.h"
#include "audio/music.h"
#include "audio/wav_file.h"

namespace {

// Converts a level to decibels against full scale: 1 gives 0 dB and 0.5 about -6 dB. Zero has no
// logarithm, so silence is given as minus infinity.
double Decibels(float level) {
    return level > 0 ? 20 * std::log10(level) : -INFINITY;
}

bool Write(const std::filesystem::path& folder, std::string_view name, const audio::Pcm& pcm) {
    std::string error;
    std::filesystem::path file = folder / (std::string(name) + ".wav");
    if (!audio::WriteWav(file, audio::Store(pcm.samples), pcm.rate, error)) {
        std::fprintf(stderr, "pirouette sounds: %s\n", error.c_str());
        return false;
    }
    std::printf("%-14s %6.3f s  peak %6.1f dB  rms %6.1f dB\n", std::string(name).c_str(),
                pcm.seconds(), Decibels(pcm.Peak()), Decibels(pcm.Rms()));
    return true;
}

}  // namespace

int RunSounds(const std::vector<std::string>& args) {
    if (HelpAsked(args)) {
        std::printf("usage: pirouette sounds --out DIR\n");
        return 0;
    }
    Options options(args);
    auto out = options.Value("--out");
    if (!options.error().empty() || !out || !options.rest().empty()) {
        std::fprintf(stderr, "usage: pirouette sounds --out DIR\n");
        return 2;
    }
    // A folder that is already there is no error.
    std::error_code error;
    std::filesystem::create_directories(*out, error);
    if (error) {
        std::fprintf(stderr, "pirouette sounds: cannot make %s: %s\n", out->c_str(),
                     error.message().c_str());
        return 1;
    }
    constexpr int rate = audio::MixerOutput::kRate;
    // Write stands before && written, so one failure does not stop the later sounds from being
    // written, yet the exit status is still 1. The names come from CueNames, so SynthesizeCue
    // finds a recipe for each and its result can be dereferenced.
    bool written = true;
    for (std::string_view cue : audio::CueNames())
        written = Write(*out, cue, *audio::SynthesizeCue(cue, rate)) && written;
    written = Write(*out, "theme", *audio::SynthesizeMusic("theme", rate)) && written;
    return written ? 0 : 1;
}
