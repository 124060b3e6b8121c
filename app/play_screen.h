#pragma once
// The window, the renderer that `pirouette play` draws with, and the sound it plays.
#include <memory>

#include "audio/mixer_output.h"
#include "render/frame_renderer.h"
#include "render/window.h"

struct PlayScreen {
    render::Window window;
    std::unique_ptr<render::FrameRenderer> renderer;
    // Installed as the engine's sound output while the screen lives; silent without a device.
    audio::MixerOutput sound;

    PlayScreen() = default;
    ~PlayScreen();
    PlayScreen(const PlayScreen&) = delete;
    PlayScreen& operator=(const PlayScreen&) = delete;
};

// Now: the device is tried before this returns, so its log lines come first. In the
// background: while the first frames are drawn, its lines logged on a later frame.
enum class SoundOpening { Now, InBackground };

// Nothing (the reason printed) when no window opens or the shaders do not build.
std::unique_ptr<PlayScreen> OpenPlayScreen(const render::WindowOptions& options,
                                           SoundOpening sound = SoundOpening::Now);

// Drawing in a window: particles move and debug shapes are kept, which headless runs skip.
void EnableWindowOnlySimulation();
