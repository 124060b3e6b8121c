// SDL_mixer opened when the sound device is first opened (on the generator's thread in the
// window) rather than linked: it brings two dozen decoder and synthesizer libraries, and
// one of them works out tables before main. These definitions stand in for the functions
// the mixer output calls and forward to the library's own.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <dlfcn.h>

#include <string>

namespace {

struct Loaded {
    void* handle = nullptr;
    std::string error;
};

const Loaded& Library() {
    static const Loaded loaded = [] {
        Loaded result;
        // The soname the program was built against; the system's search path finds it.
        result.handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!result.handle) {
            const char* why = dlerror();
            result.error = why ? why : "libSDL2_mixer-2.0.so.0 cannot be loaded";
        }
        return result;
    }();
    return loaded;
}

template <class Function>
Function Real(const char* name) {
    const Loaded& library = Library();
    return library.handle ? reinterpret_cast<Function>(dlsym(library.handle, name)) : nullptr;
}

}  // namespace

// Without the library the device does not open, and says why; nothing else is called then.
int SDLCALL Mix_OpenAudioDevice(int frequency, Uint16 format, int channels, int chunksize,
                                const char* device, int allowed_changes) {
    static const auto real = Real<decltype(&Mix_OpenAudioDevice)>("Mix_OpenAudioDevice");
    if (!real) {
        const std::string& why = Library().error;
        SDL_SetError("SDL_mixer is missing (%s)",
                     why.empty() ? "it lacks Mix_OpenAudioDevice" : why.c_str());
        return -1;
    }
    return real(frequency, format, channels, chunksize, device, allowed_changes);
}

#define AUDIO_FORWARD(result, name, params, args, fallback)    \
    result SDLCALL name params {                               \
        static const auto real = Real<decltype(&name)>(#name); \
        if (!real) return fallback;                            \
        return real args;                                      \
    }

AUDIO_FORWARD(int, Mix_AllocateChannels, (int count), (count), 0)
AUDIO_FORWARD(int, Mix_ReserveChannels, (int count), (count), 0)
AUDIO_FORWARD(int, Mix_GroupChannels, (int from, int to, int tag), (from, to, tag), 0)
AUDIO_FORWARD(int, Mix_GroupAvailable, (int tag), (tag), -1)
AUDIO_FORWARD(int, Mix_GroupOldest, (int tag), (tag), -1)
AUDIO_FORWARD(void, Mix_SetPostMix, (void(SDLCALL * mix)(void*, Uint8*, int), void* arg),
              (mix, arg), )
AUDIO_FORWARD(Mix_Chunk*, Mix_QuickLoad_RAW, (Uint8 * memory, Uint32 length), (memory, length),
              nullptr)
AUDIO_FORWARD(void, Mix_FreeChunk, (Mix_Chunk * chunk), (chunk), )
AUDIO_FORWARD(int, Mix_PlayChannel, (int channel, Mix_Chunk* chunk, int loops),
              (channel, chunk, loops), -1)
AUDIO_FORWARD(int, Mix_FadeInChannel, (int channel, Mix_Chunk* chunk, int loops, int ms),
              (channel, chunk, loops, ms), -1)
AUDIO_FORWARD(int, Mix_FadeOutChannel, (int channel, int ms), (channel, ms), 0)
AUDIO_FORWARD(int, Mix_HaltChannel, (int channel), (channel), 0)
AUDIO_FORWARD(int, Mix_HaltGroup, (int tag), (tag), 0)
AUDIO_FORWARD(int, Mix_RegisterEffect,
              (int channel, Mix_EffectFunc_t effect, Mix_EffectDone_t done, void* arg),
              (channel, effect, done, arg), 0)
AUDIO_FORWARD(void, Mix_Pause, (int channel), (channel), )
AUDIO_FORWARD(void, Mix_Resume, (int channel), (channel), )
AUDIO_FORWARD(void, Mix_CloseAudio, (void), (), )
