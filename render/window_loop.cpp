/*
 * Joins the SDL window to the engine: Run repeats RunFrame, which polls events, feeds input,
 * advances the world and draws, while ShowFrame only draws a world that someone else advances.
 * Both draw through DrawAndPresent, which also writes waiting screenshots, and both add to the
 * same statistics. Install connects the app's link and screenshot hooks to this loop, and the
 * destructor disconnects them.
 */
#include "render/window_loop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "engine/core/app.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "render/frame_capture.h"

namespace render {

WindowLoop::WindowLoop(Window& window, FrameRenderer& renderer)
    : window_(window), renderer_(renderer) {}

WindowLoop::~WindowLoop() {
    // A loop that was never installed leaves the hooks alone, as they may belong to another one.
    if (!installed_) return;
    engine::App::SetUrlOpener(nullptr);
    engine::App::SetScreenshotTaker(nullptr);
}

bool WindowLoop::OpensUrl(const std::string& url) {
    for (std::string_view scheme : {"http://", "https://", "mailto:"})
        if (url.size() > scheme.size() &&
            std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
                return a == std::tolower(static_cast<unsigned char>(b));
            }))
            return true;
    return false;
}

void WindowLoop::UpdateSizes() {
    glm::ivec2 points = window_.windowSize(), pixels = window_.pixelSize();
    // A minimised window may report nothing; the last real size stands.
    if (pixels.x <= 0 || pixels.y <= 0 || points.x <= 0 || points.y <= 0) return;
    // The translator gets both sizes because events may come in points, while the engine's screen
    // is measured in pixels.
    translator_.SetSizes(points.x, points.y, pixels.x, pixels.y);
    engine::Screen::SetSize(pixels.x, pixels.y);
}

void WindowLoop::Install() {
    installed_ = true;
    UpdateSizes();
    engine::App::SetUrlOpener([](const std::string& url) {
        if (!OpensUrl(url)) {
            engine::Log::Warning("not opening \"" + url + "\": only web and mail links are opened");
            return;
        }
        if (SDL_OpenURL(url.c_str()) != 0)
            engine::Log::Warning("cannot open " + url + ": " + SDL_GetError());
    });
    // Only queues the path; the picture is taken at the next draw. The hook holds this loop's
    // address, so it must not outlive the loop.
    engine::App::SetScreenshotTaker([this](const std::string& name) {
        pendingShots_.push_back(ScreenshotPath(name, engine::App::persistentDataPath()));
    });
}

void WindowLoop::SaveNextFrame(std::filesystem::path file) {
    pendingShots_.push_back(std::move(file));
}

double WindowLoop::DrawAndPresent(engine::World& world, bool measure) {
    glm::ivec2 pixels = window_.pixelSize();
    auto start = std::chrono::steady_clock::now();
    renderer_.Draw(world, pixels.x, pixels.y);
    // Without this the time covers only handing the commands over, not the drawing itself.
    if (measure) window_.gl().Finish();
    // Taken before the screenshots and the swap, so writing files and waiting for the refresh do
    // not count as drawing.
    double millis =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!pendingShots_.empty()) {
        // Read before presenting, as the back buffer's contents are undefined after a swap. One
        // read serves all waiting files, and the list is emptied even if a file fails, so none is
        // tried again.
        Image8 image = ReadFramebuffer(window_.gl(), pixels.x, pixels.y);
        for (const auto& file : pendingShots_)
            if (!SavePng(file, image)) ++failedShots_;
        pendingShots_.clear();
    }
    window_.Present();
    return millis;
}

bool WindowLoop::ShowFrame(engine::World& world) {
    WindowEvents events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) translator_.Translate(event, events);
    if (events.quit) return false;
    // The screen keeps the size the loop's owner gave it, whatever the window does.
    Count(DrawAndPresent(world, false));
    return true;
}

WindowLoop::Step WindowLoop::RunFrame(engine::World& world, engine::Clock& clock, bool measure) {
    WindowEvents events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) translator_.Translate(event, events);
    // Fed before the world's frame, so input is acted on in the frame drawn in this same pass.
    for (const engine::InputEvent& input : events.input) engine::Input::Feed(input);
    if (events.resized) UpdateSizes();
    if (events.paused) {
        world.SetPaused(*events.paused);
        // The time in the background is not played: the first frame back is a short one.
        if (!*events.paused) clock.NextDelta();
    }
    // Checked before the pause, so that a paused window can still be closed.
    if (events.quit) return Step::Quit;
    if (translator_.paused()) return Step::Paused;

    world.Frame(clock.NextDelta());
    Count(DrawAndPresent(world, measure));
    return Step::Drawn;
}

void WindowLoop::Count(double drawMillis) {
    // Running mean without a stored sum: a mean of 10 over 4 frames and a new 20 give 10 + 10 / 5
    // = 12. The divisor needs the old count, so the count goes up last.
    stats_.drawMillisMean += (drawMillis - stats_.drawMillisMean) / (stats_.frames + 1);
    stats_.drawMillisMax = std::max(stats_.drawMillisMax, drawMillis);
    ++stats_.frames;
}

WindowLoop::Stats WindowLoop::Run(engine::World& world, engine::Clock& clock, int frames,
                                  bool measure) {
    stats_ = {};
    while (frames == kUntilClosed || stats_.frames < frames) {
        Step step = RunFrame(world, clock, measure);
        if (step == Step::Quit) break;
        // Sleeps until an event comes or 100 ms pass, instead of spinning. The null argument
        // leaves the event queued for the next pass to read.
        if (step == Step::Paused) SDL_WaitEventTimeout(nullptr, 100);
    }
    return stats_;
}

}  // namespace render
