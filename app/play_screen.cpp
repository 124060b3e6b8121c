/*
 * Opens the window, then the renderer on that window's GL context, then the sound device, and
 * returns them together as one PlayScreen. A window or renderer that fails prints a message and
 * gives null, while a sound device that fails to open at once still gives a screen, with no sound
 * output set.
 */
#include "app/play_screen.h"

#include <cstdio>
#include <string>

#include "engine/audio/sound.h"
#include "engine/debug/debug_draw.h"
#include "engine/graphics/particle_system.h"
#include "render/game_font_bake.h"
#include "render/launch_clock.h"

std::unique_ptr<PlayScreen> OpenPlayScreen(const render::WindowOptions& options,
                                           SoundOpening sound) {
    // Baked while the window opens.
    render::GameFontBake font;
    auto screen = std::make_unique<PlayScreen>();
    std::string error;
    if (!screen->window.Open(options, error)) {
        std::fprintf(stderr, "cannot open a window: %s\n", error.c_str());
        return nullptr;
    }
    render::MarkLaunch("window-open");
    screen->renderer = std::make_unique<render::FrameRenderer>(screen->window.gl());
    if (!screen->renderer->Init(screen->window.flavour(), &font)) {
        std::fprintf(stderr, "cannot draw: the shaders do not build on %s (see the log)\n",
                     std::string(render::GlFlavourName(screen->window.flavour())).c_str());
        return nullptr;
    }
    render::MarkLaunch("renderer-ready");
    if (sound == SoundOpening::InBackground)
        screen->sound.OpenInBackground();
    else if (!screen->sound.Open())
        return screen;
    engine::Sound::SetOutput(&screen->sound);
    return screen;
}

// engine::Sound holds a plain pointer to this object's sound member, so it is cleared here, before
// the member is destroyed, and cannot be left dangling.
PlayScreen::~PlayScreen() {
    engine::Sound::SetOutput(nullptr);
}

void EnableWindowOnlySimulation() {
    engine::ParticleSystem::SetSimulationEnabled(true);
    engine::DebugDraw::SetRecording(true);
}
