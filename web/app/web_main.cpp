// The game in a web page. The page's script turns its address into arguments
// (?autopilot=1 → --autopilot, ?scenario=NAME → --scenario NAME, ?trace=1 → --trace);
// the browser then calls Frame once an animation frame. Everything is set up on the first
// call, once the browser's loop exists, because SDL ties the swap interval to it.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_wiring.h"
#include "app/options.h"
#include "audio/mixer_output.h"
#include "engine/audio/sound.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/debug/debug_draw.h"
#include "engine/graphics/particle_system.h"
#include "engine/prefs/player_prefs.h"
#include "render/frame_renderer.h"
#include "render/window.h"
#include "render/window_loop.h"
#include "web/app/browser_console.h"
#include "web/app/page_autopilot.h"
#include "web/app/page_scenario.h"

// From sound_library.js: brings in what SDL's sound needs of the page.
extern "C" void pirouette_sound_support();

namespace {

struct PageOptions {
    bool autopilot = false;
    bool trace = false;
    std::optional<std::string> scenario;
};

struct Page {
    render::Window window;
    std::unique_ptr<render::FrameRenderer> renderer;
    audio::MixerOutput sound;
    engine::World world;
    std::unique_ptr<render::WindowLoop> loop;
    engine::RealClock realClock;
    // With the autopilot the game steps 1/60 s a frame, as headless runs do, so what it
    // does does not depend on how fast the browser draws.
    engine::SteppedClock steppedClock;
    std::optional<PageAutopilot> autopilot;
    std::unique_ptr<PageScenario> scenario;
};

PageOptions options;
std::unique_ptr<Page> page;
bool failed = false;

void Fail(const std::string& reason) {
    engine::Log::Error(reason);
    web::ReportFinished(false, reason);
    failed = true;
    emscripten_cancel_main_loop();
}

// The window, the renderer, the store and the game, in the order the desktop uses.
bool Start() {
    page = std::make_unique<Page>();
    std::string error;
    if (!page->window.Open(render::WindowOptions{}, error)) {
        Fail("cannot open the canvas: " + error);
        return false;
    }
    page->renderer = std::make_unique<render::FrameRenderer>(page->window.gl());
    if (!page->renderer->Init(page->window.flavour())) {
        Fail("cannot draw: the shaders do not build on " +
             std::string(render::GlFlavourName(page->window.flavour())));
        return false;
    }
    engine::ParticleSystem::SetSimulationEnabled(true);
    engine::DebugDraw::SetRecording(true);
    if (page->sound.Open()) engine::Sound::SetOutput(&page->sound);
    if (options.scenario) {
        page->scenario = PageScenario::Load(*options.scenario, page->world, error);
        if (!page->scenario) {
            Fail(error);
            return false;
        }
    } else {
        engine::PlayerPrefs::OpenDefault();
        WireWindowGame(page->world);
        if (options.autopilot) page->autopilot.emplace();
    }
    page->loop = std::make_unique<render::WindowLoop>(page->window, *page->renderer);
    page->loop->Install();
    if (page->scenario)
        page->scenario->Begin(page->world);
    else
        page->world.Boot(0);
    return true;
}

void Frame() {
    if (failed || (!page && !Start())) return;
    Page& p = *page;
    render::WindowLoop::Step step;
    if (p.scenario) {
        // The scenario runs the world's frames itself; the window only shows them.
        bool over = p.scenario->Frame(p.world);
        step = p.loop->ShowFrame(p.world) ? render::WindowLoop::Step::Drawn
                                          : render::WindowLoop::Step::Quit;
        if (over) {
            engine::ScenarioResult result = p.scenario->Finish();
            engine::Log::Write(result.passed ? engine::LogLevel::Info : engine::LogLevel::Error,
                               "scenario " + *options.scenario + ": " + result.message);
            web::ReportFinished(result.passed, result.message);
            emscripten_cancel_main_loop();
        }
    } else {
        if (p.autopilot) p.autopilot->Step(p.loop->pointerHeld());
        engine::Clock& clock = p.autopilot ? static_cast<engine::Clock&>(p.steppedClock)
                                           : static_cast<engine::Clock&>(p.realClock);
        step = p.loop->RunFrame(p.world, clock);
    }
    if (step != render::WindowLoop::Step::Drawn) return;
    web::ReportFrame(p.loop->stats().frames, p.loop->stats().drawMillisMean);
    // The page has no thread to make the sounds on: they are made once the first frame
    // is on screen.
    if (p.loop->stats().frames == 1 && p.sound.isOpen()) p.sound.WaitForSounds();
}

}  // namespace

int main(int argc, char** argv) {
    pirouette_sound_support();
    web::LogToConsole();
    Options args(std::vector<std::string>(argv + 1, argv + argc));
    options.autopilot = args.Flag("--autopilot");
    options.trace = args.Flag("--trace");
    options.scenario = args.Value("--scenario");
    for (const std::string& unknown : args.rest())
        engine::Log::Warning("the page ignores the argument " + unknown);
    if (options.trace) web::TraceToConsole();
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
