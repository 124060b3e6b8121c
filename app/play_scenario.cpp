#include "app/play_scenario.h"

#include <SDL2/SDL_timer.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/play_screen.h"
#include "app/scenario_game.h"
#include "engine/core/app.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "render/window_loop.h"

namespace {

// A scenario's seconds are matched with a little slack, as its stop times are.
constexpr double kSlack = 1e-9;

// A folder of our own under the system's temporary folder, so a replay never touches the
// player's saved progress and always starts from the scenario's preferences alone.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "pirouette-play-XXXXXX";
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// A window a person watches shows the scenario at its own pace: a frame ahead of the real
// clock waits for it, and frames that fall behind are not drawn (one in each tenth of a
// second still is), however long the recorded frames were.
class WatchedPace {
  public:
    // Whether to draw the frame that ends at scenario time `now` (seconds).
    bool Show(double now) {
        auto real = std::chrono::steady_clock::now();
        if (!started_) {
            started_ = true;
            start_ = real;
            lastShown_ = real;
            return true;
        }
        double elapsed = std::chrono::duration<double>(real - start_).count();
        if (now > elapsed) {
            SDL_Delay(static_cast<Uint32>((now - elapsed) * 1000));
        } else if (elapsed - now > kBehind && real - lastShown_ < std::chrono::milliseconds(100)) {
            return false;
        }
        lastShown_ = std::chrono::steady_clock::now();
        return true;
    }

  private:
    static constexpr double kBehind = 0.05;
    bool started_ = false;
    std::chrono::steady_clock::time_point start_, lastShown_;
};

}  // namespace

std::optional<ScenarioShot> ParseShot(std::string_view text) {
    auto colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size())
        return std::nullopt;
    double at = 0;
    auto [end, problem] = std::from_chars(text.data(), text.data() + colon, at);
    if (problem != std::errc() || end != text.data() + colon || !(at >= 0) || at > 1e6)
        return std::nullopt;
    return ScenarioShot{at, std::string(text.substr(colon + 1))};
}

int PlayScenario(const PlayScenarioRequest& request) {
    // 1. The scenario, checked before anything opens.
    auto game = ScenarioGame::Load("play", request.scenarioPath);
    if (!game) return 2;
    const engine::Scenario& scenario = game->scenario();
    if (scenario.screenWidth > 8192 || scenario.screenHeight > 8192) {
        std::fprintf(stderr, "pirouette play: %s: the screen %dx%d is larger than a window\n",
                     scenario.file.c_str(), scenario.screenWidth, scenario.screenHeight);
        return 2;
    }

    // 2. A window of the scenario's screen size.
    render::WindowOptions windowOptions;
    windowOptions.size = {scenario.screenWidth, scenario.screenHeight};
    windowOptions.offscreen = request.offscreen;
    windowOptions.desktopGl = request.desktopGl;
    auto screen = OpenPlayScreen(windowOptions);
    if (!screen) return 1;
    // A scenario hears every cue it raises, however slowly the sounds are made here.
    screen->sound.WaitForSounds();

    // 3. The data folder, the trace and the world as a headless run has them.
    std::optional<ScratchFolder> scratch;
    if (request.dataDir) {
        engine::App::SetDataDir(*request.dataDir);
        if (request.fresh) ClearSavedState(engine::App::persistentDataPath());
    } else if (scratch.emplace(); !scratch->path().empty()) {
        engine::App::SetDataDir(scratch->path().string());
    } else {
        std::fprintf(stderr, "pirouette play: cannot make a scratch data folder\n");
        return 1;
    }
    if (request.tracePath) game->TraceTo(*request.tracePath);
    engine::World world;
    EnableWindowOnlySimulation();
    if (!game->Prepare(world)) return 2;
    render::WindowLoop loop(screen->window, *screen->renderer);
    loop.Install();

    // 4. Each frame drawn after the world's frame; the pictures at their times.
    std::vector<ScenarioShot> shots = request.shots;
    std::stable_sort(shots.begin(), shots.end(), [](auto& a, auto& b) { return a.at < b.at; });
    std::size_t nextShot = 0, shotsTaken = 0;
    int drawn = 0;
    WatchedPace pace;
    bool closed = false;
    game->runner().SetFrameHook([&] {
        double now = engine::Time::unscaledTime();
        for (; nextShot < shots.size() && now + kSlack >= shots[nextShot].at; ++nextShot)
            loop.SaveNextFrame(shots[nextShot].file);
        ++drawn;
        bool lastFrame = request.frames && drawn >= *request.frames;
        if (lastFrame && request.screenshot) loop.SaveNextFrame(*request.screenshot);
        bool picture = nextShot > shotsTaken || lastFrame;
        shotsTaken = nextShot;
        if (!request.offscreen && !pace.Show(now) && !picture) return true;
        if (!loop.ShowFrame(world)) {
            closed = true;
            return false;
        }
        bool shotsDone = !shots.empty() && nextShot == shots.size();
        return !lastFrame && !shotsDone;
    });
    engine::ScenarioResult result = game->runner().Run(world);
    game->EndTrace();

    // 5. What came of it.
    std::fprintf(result.passed ? stdout : stderr, "%s: %s\n", scenario.file.c_str(),
                 result.message.c_str());
    int status = result.passed ? 0 : 1;
    if (nextShot < shots.size() && !closed) {
        std::fprintf(stderr,
                     "pirouette play: %s: the run ended at %.3f s, before the picture at "
                     "%.3f s (%s)\n",
                     scenario.file.c_str(), result.seconds, shots[nextShot].at,
                     shots[nextShot].file.c_str());
        status = 1;
    }
    if (loop.failedScreenshots() > 0) status = 1;
    return status;
}
