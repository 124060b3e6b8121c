// What the sound costs. Mixing: eight cues sounding at once over the music, through the
// channel mixer and its limiter, with SDL's disk driver writing to /dev/null as fast as it
// can. The figure is the audio thread's processor time per 60 Hz frame of sound (800 sample
// frames at 48 kHz); the target is 2 % of that frame, 333 us, on one core.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <thread>

#include "audio/cue_sounds.h"
#include "audio/mixer_output.h"
#include "audio/music.h"

namespace {

constexpr double kFrameSamples = audio::MixerOutput::kRate / 60.0;
constexpr double kFrameSeconds = 1.0 / 60.0;

void BM_MixEightCuesOverMusic(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    audio::MixerOutput output;
    if (!output.Open()) {
        state.SkipWithError("SDL's disk audio driver did not open");
        return;
    }
    output.WaitForSounds();
    output.SetMusic("theme", 1);
    for (const char* cue : {"finish_flight", "fall", "multiplier", "claim", "revive", "unlock",
                            "tutu_grow", "coin_touch"})
        output.LoopCue(cue);
    double cpu = 0, frames = 0;
    for (auto _ : state) {
        audio::MixLoad before = output.load();
        // One second of sound per iteration.
        while (output.load().frames - before.frames < 60 * kFrameSamples) std::this_thread::yield();
        audio::MixLoad after = output.load();
        double mixed = static_cast<double>(after.frames - before.frames) / kFrameSamples;
        state.SetIterationTime((after.cpuSeconds - before.cpuSeconds) / mixed);
        cpu += after.cpuSeconds - before.cpuSeconds;
        frames += mixed;
    }
    state.counters["percent_of_60Hz_frame"] = frames > 0 ? 100 * cpu / frames / kFrameSeconds : 0;
}
BENCHMARK(BM_MixEightCuesOverMusic)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(30);

// What the window spends at start-up generating every cue and the music.
void BM_GenerateEverySound(benchmark::State& state) {
    for (auto _ : state) {
        for (std::string_view cue : audio::CueNames())
            benchmark::DoNotOptimize(audio::SynthesizeCue(cue, audio::MixerOutput::kRate));
        benchmark::DoNotOptimize(audio::SynthesizeMusic("theme", audio::MixerOutput::kRate));
    }
}
BENCHMARK(BM_GenerateEverySound)->Unit(benchmark::kMillisecond);

}  // namespace
