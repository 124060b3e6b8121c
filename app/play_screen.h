#pragma once
// The window and the renderer that `pirouette play` draws with.
#include <memory>

#include "render/frame_renderer.h"
#include "render/window.h"

struct PlayScreen {
    render::Window window;
    std::unique_ptr<render::FrameRenderer> renderer;
};

// Nothing (the reason printed) when no window opens or the shaders do not build.
std::unique_ptr<PlayScreen> OpenPlayScreen(const render::WindowOptions& options);

// Drawing in a window: particles move and debug shapes are kept, which headless runs skip.
void EnableWindowOnlySimulation();
