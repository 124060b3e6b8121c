#pragma once
// The windowed frame loop: window events to the engine's input, screen size and pausing,
// then the world's frame, then the drawing, then the picture on screen.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "render/frame_renderer.h"
#include "render/input_translation.h"
#include "render/window.h"

namespace engine {
class World;
}

namespace render {

class WindowLoop {
  public:
    struct Stats {
        int frames = 0;
        double drawMillisMean = 0;
        double drawMillisMax = 0;
    };

    WindowLoop(Window& window, FrameRenderer& renderer);
    // Takes the app's hooks back: nothing may call into a loop that is gone.
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // Sets the screen size and hands the app the window's URL opener and screenshot taker.
    void Install();

    // Until the window is closed or, with `frames` not kUntilClosed, that many frames are
    // drawn (none for 0). `measure` waits for each frame's drawing to finish so its time is
    // the real cost.
    static constexpr int kUntilClosed = -1;
    Stats Run(engine::World& world, engine::Clock& clock, int frames = kUntilClosed,
              bool measure = false);

    // For loops that run the world's frames themselves (a scenario): draws the world as it
    // stands, saves the pictures asked for and shows it. The player's input is dropped, as
    // the loop's owner drives the game. False once the window is closed.
    bool ShowFrame(engine::World& world);

    // One pass of the loop, for hosts that own the loop themselves (the browser calls it
    // once an animation frame): events, then a frame drawn unless paused or quitting.
    enum class Step { Drawn, Paused, Quit };
    Step RunFrame(engine::World& world, engine::Clock& clock, bool measure = false);
    // The frames drawn since the last Run began (shown ones included).
    const Stats& stats() const { return stats_; }
    // A finger or the mouse button is down in the window.
    bool pointerHeld() const { return translator_.pointerHeld(); }

    // The next drawn frame is saved to `file` as given.
    void SaveNextFrame(std::filesystem::path file);

    // Only http, https and mailto links are handed to the desktop.
    static bool OpensUrl(const std::string& url);
    // Screenshots that could not be written, so far.
    int failedScreenshots() const { return failedShots_; }

  private:
    void UpdateSizes();
    // Draws, saves pending pictures and presents; the drawing's milliseconds.
    double DrawAndPresent(engine::World& world, bool measure);
    void Count(double drawMillis);

    Window& window_;
    FrameRenderer& renderer_;
    EventTranslator translator_;
    std::vector<std::filesystem::path> pendingShots_;
    Stats stats_;
    bool installed_ = false;
    int failedShots_ = 0;
};

}  // namespace render
