// `pirouette play`: the game in a window, or for a set number of frames offscreen, or a
// scenario played in the window.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/commands.h"
#include "app/frame_clock.h"
#include "app/game_wiring.h"
#include "app/options.h"
#include "app/play_scenario.h"
#include "app/play_screen.h"
#include "app/session_recorder.h"
#include "app/window_robot.h"
#include "app/window_trace.h"
#include "engine/core/app.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/sim/scenario.h"
#include "render/launch_clock.h"
#include "render/window_loop.h"
#include "services/services.h"

namespace {

// On standard output when asked for (status 0), else on standard error (status 2).
int PlayUsage(std::FILE* to = stderr) {
    std::fprintf(to,
                 "usage: pirouette play [--data-dir DIR] [--level N] [--windowed WxH]\n"
                 "                      [--frames N [--screenshot FILE]] [--desktop-gl]\n"
                 "       pirouette play --scenario FILE [--shot T:FILE]... [--frames N\n"
                 "                      [--screenshot FILE]] [--trace OUT.jsonl]\n"
                 "                      [--data-dir DIR [--fresh]] [--desktop-gl]\n"
                 "       pirouette play [--record FILE] [--drive SCRIPT] [--services FILE]\n"
                 "                      [--trace OUT.jsonl] ...\n");
    return to == stdout ? 0 : 2;
}

// The whole text must be one decimal number: "12" gives 12, while "12x" fails because parsing
// stops before the end of the text. Empty text, a leading space or plus sign, and a number too
// large for int set `problem`; "0" and "-3" parse but fall below 1.
std::optional<int> Positive(const std::string& text) {
    int value = 0;
    auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (problem != std::errc() || end != text.data() + text.size() || value < 1)
        return std::nullopt;
    return value;
}

}  // namespace

// Works in three stages: take and check the options, then either hand a scenario to PlayScenario
// or set up a session here, then run the loop freely or for a counted number of frames. Bad
// arguments and unusable input files give status 2; a screen that does not open, or a picture or
// recording that cannot be written, gives 1.
int RunPlay(const std::vector<std::string>& args) {
    if (HelpAsked(args)) return PlayUsage(stdout);
    Options options(args);
    auto dataDir = options.Value("--data-dir");
    auto levelText = options.Value("--level");
    auto sizeText = options.Value("--windowed");
    auto framesText = options.Value("--frames");
    auto screenshot = options.Value("--screenshot");
    bool desktopGl = options.Flag("--desktop-gl");
    auto scenarioPath = options.Value("--scenario");
    auto tracePath = options.Value("--trace");
    auto recordPath = options.Value("--record");
    auto drivePath = options.Value("--drive");
    auto servicesPath = options.Value("--services");
    bool fresh = options.Flag("--fresh");
    std::vector<std::string> shotTexts;
    while (auto shot = options.Value("--shot")) shotTexts.push_back(*shot);
    // Checked only after every option has been taken, because rest() holds whatever no earlier
    // call claimed. A new option must be taken above this point or it is reported as unknown.
    if (!options.error().empty() || !options.rest().empty()) {
        if (!options.error().empty())
            std::fprintf(stderr, "pirouette play: %s\n", options.error().c_str());
        else
            std::fprintf(stderr, "pirouette play: unknown argument %s\n",
                         options.rest().front().c_str());
        return PlayUsage();
    }
    std::optional<int> level, frames;
    render::WindowOptions windowOptions;
    windowOptions.desktopGl = desktopGl;
    // The assignment inside the condition keeps two cases apart: without --level, `level` stays
    // empty and no error is raised; with it, `level` holds the parsed number or the run stops
    // here. --frames is handled the same way below.
    if (levelText && !(level = Positive(*levelText))) {
        std::fprintf(stderr, "pirouette play: --level needs a level number from 1, not \"%s\"\n",
                     levelText->c_str());
        return PlayUsage();
    }
    if (sizeText) {
        auto size = render::ParseWindowSize(*sizeText);
        if (!size) {
            std::fprintf(stderr, "pirouette play: --windowed needs WIDTHxHEIGHT, not \"%s\"\n",
                         sizeText->c_str());
            return PlayUsage();
        }
        windowOptions.size = *size;
    }
    if (framesText && !(frames = Positive(*framesText))) {
        std::fprintf(stderr, "pirouette play: --frames needs a count from 1, not \"%s\"\n",
                     framesText->c_str());
        return PlayUsage();
    }
    if (screenshot && !frames) {
        std::fprintf(stderr, "pirouette play: --screenshot goes with --frames\n");
        return PlayUsage();
    }
    // A scenario run branches off before anything of a session is opened, since PlayScenario opens
    // its own window and world. Options that would contradict the scenario are refused rather than
    // ignored.
    if (scenarioPath) {
        PlayScenarioRequest request;
        request.scenarioPath = *scenarioPath;
        request.dataDir = dataDir;
        request.fresh = fresh;
        request.tracePath = tracePath;
        request.frames = frames;
        request.screenshot = screenshot;
        request.desktopGl = desktopGl;
        for (const std::string& text : shotTexts) {
            auto shot = ParseShot(text);
            if (!shot) {
                std::fprintf(stderr, "pirouette play: --shot needs SECONDS:FILE, not \"%s\"\n",
                             text.c_str());
                return PlayUsage();
            }
            request.shots.push_back(*shot);
        }
        if (recordPath || drivePath) {
            std::fprintf(stderr,
                         "pirouette play: --record and --drive are for a session, not "
                         "a scenario\n");
            return PlayUsage();
        }
        if (level || sizeText) {
            std::fprintf(stderr, "pirouette play: the scenario sets the %s\n",
                         level ? "starting level (its prefs)" : "screen size");
            return PlayUsage();
        }
        // Pictures need no display.
        request.offscreen = frames || !request.shots.empty();
        return PlayScenario(request);
    }
    if (!shotTexts.empty() || fresh) {
        std::fprintf(stderr, "pirouette play: --shot and --fresh go with --scenario\n");
        return PlayUsage();
    }
    // Loaded before the window opens, so a malformed script ends the run with status 2 and nothing
    // appears on the screen.
    std::optional<engine::Scenario> drive;
    if (drivePath) {
        engine::ScenarioError problem;
        if (!(drive = engine::LoadScenario(*drivePath, problem))) {
            std::fprintf(stderr, "pirouette play: %s\n", problem.Describe().c_str());
            return 2;
        }
    }
    // A counted run needs no display: it only saves what it drew.
    windowOptions.offscreen = frames.has_value();

    // The first frame does not wait for the sound device, unless a trace or recording
    // must see its lines before the first frame, where a replay sees them too.
    bool traced = tracePath || recordPath;
    auto screen = OpenPlayScreen(windowOptions,
                                 traced ? SoundOpening::Now : SoundOpening::InBackground);
    if (!screen) return 1;
    render::Window& window = screen->window;
    render::MarkLaunch("screen-open");

    if (dataDir) engine::App::SetDataDir(*dataDir);
    engine::PlayerPrefs::OpenDefault();
    // The stored preference counts from 0, so --level 1 writes 0 and --level 3 writes 2. It is
    // written after the preferences are opened and before the world boots.
    if (level) engine::PlayerPrefs::SetInt("level", *level - 1);

    engine::World world;
    EnableWindowOnlySimulation();
    auto problems = WireWindowGame(world, servicesPath ? std::filesystem::path(*servicesPath)
                                                       : services::DefaultSettingsFile());
    // A file given on the command line must be right; the shipped one only warns.
    if (servicesPath && !problems.empty()) {
        for (const std::string& problem : problems)
            std::fprintf(stderr, "pirouette play: %s\n", problem.c_str());
        return 2;
    }
    render::WindowLoop loop(window, *screen->renderer);
    loop.Install();

    // Counted runs step the clock like headless runs, so their pictures repeat; a recording
    // keeps the real clock, as it records what the frames took.
    engine::RealClock realClock;
    engine::SteppedClock steppedClock;
    // FrameClock keeps references to the world and to the clock inside it, so it is declared after
    // them and destroyed before them. The cast gives both branches the common type engine::Clock&;
    // without it the two clock classes have no common type and the expression does not compile.
    FrameClock clock(frames && !recordPath ? static_cast<engine::Clock&>(steppedClock) : realClock,
                     world);
    std::optional<WindowTrace> trace;
    if (tracePath && !trace.emplace(*tracePath, clock).ok()) {
        std::fprintf(stderr, "pirouette play: cannot write the trace to %s\n", tracePath->c_str());
        return 2;
    }
    std::optional<SessionRecorder> recorder;
    // Begun before Boot, so that the recorder is already in place when the world starts up.
    if (recordPath) recorder.emplace(*recordPath, world, clock).Begin();
    world.Boot(0);
    render::MarkLaunch("booted");
    std::optional<WindowRobot> robot;
    // The robot takes over the loaded scenario and is stepped once here, ahead of the first frame
    // of the loop.
    if (drive) robot.emplace(std::move(*drive), world, window).Step();

    // Without --frames the loop runs until it ends by itself, and only a recording that cannot be
    // written makes the status 1.
    if (!frames) {
        loop.Run(world, clock);
        return recorder && !recorder->Write() ? 1 : 0;
    }
    // All frames but the last, then the last, which may be saved.
    render::WindowLoop::Stats stats, last;
    // With --frames 1 this run is skipped and stats.frames stays 0, which equals *frames - 1, so
    // the single frame is drawn as the last one below.
    if (*frames > 1) stats = loop.Run(world, clock, *frames - 1, true);
    // Unless the window was closed first.
    if (stats.frames == *frames - 1) {
        // Requested just before the one-frame run, so the picture is of the final frame: with
        // --frames 10, nine frames are drawn first and the tenth is saved.
        if (screenshot) loop.SaveNextFrame(*screenshot);
        last = loop.Run(world, clock, 1, true);
    }
    // The two runs are merged by weighting each mean with its frame count: nine frames at 2 ms and
    // a last one at 12 ms give (18 + 12) / 10 = 3 ms. When nothing was drawn the mean is 0, which
    // avoids a division by zero.
    int drawn = stats.frames + last.frames;
    double mean =
        drawn ? (stats.drawMillisMean * stats.frames + last.drawMillisMean * last.frames) / drawn
              : 0;
    std::printf("drew %d frames at %dx%d with %s: %.2f ms a frame on average, %.2f ms at most\n",
                drawn, window.pixelSize().x, window.pixelSize().y,
                std::string(render::GlFlavourName(window.flavour())).c_str(), mean,
                std::max(stats.drawMillisMax, last.drawMillisMax));
    // Written in a statement of its own, because inside the condition below a failed screenshot
    // would short-circuit the call and the recording would be lost.
    bool recorded = !recorder || recorder->Write();
    return loop.failedScreenshots() == 0 && recorded ? 0 : 1;
}
