// `pirouette levels render FILE --png OUT`: a level seen from straight above with the game's
// own renderer, offscreen, so a designer sees the whole track without playing it.
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/levels_commands.h"
#include "app/options.h"
#include "app/play_screen.h"
#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/canvas.h"
#include "game/scenes/level_loader.h"
#include "game/scenes/level_scene_builder.h"
#include "render/camera_view.h"
#include "render/window_loop.h"

namespace {

// On standard output when asked for (status 0), else on standard error (status 2).
int RenderUsage(std::FILE* to = stderr) {
    std::fprintf(to, "usage: pirouette levels render FILE --png OUT [--pixels-per-unit N]\n");
    return to == stdout ? 0 : 2;
}

// The x-z box of the track and the landing area, with a margin.
void Bounds(const LevelData& level, engine::Vector3& min, engine::Vector3& max) {
    min = engine::Vector3(1e9f), max = engine::Vector3(-1e9f);
    auto take = [&](const engine::Vector3& p, float halfWidth) {
        min = glm::min(min, p - engine::Vector3(halfWidth, 0, 0));
        max = glm::max(max, p + engine::Vector3(halfWidth, 0, 0));
    };
    for (const PathData& path : level.paths)
        for (const engine::Vector3& p : path.points) take(p, path.width / 2 + 1);
    const FinishData& finish = level.finish;
    take(finish.platform - engine::Vector3(0, 0, finish.platformLength), 4);
    take(finish.platform + engine::Vector3(0, 0, finish.tiles * finish.tileLength), 4);
    min -= engine::Vector3(3, 2, 3), max += engine::Vector3(3, 2, 3);
}

}  // namespace

int RunLevelsRender(const std::vector<std::string>& args) {
    if (HelpAsked(args)) return RenderUsage(stdout);
    // 1. Options and the level, checked as the game loads it.
    Options options(args);
    auto png = options.Value("--png");
    auto scaleText = options.Value("--pixels-per-unit");
    if (!options.error().empty() || !png || options.rest().size() != 1) return RenderUsage();
    float pixelsPerUnit = 8;
    try {
        if (scaleText) pixelsPerUnit = std::stof(*scaleText);
    } catch (...) {
        return RenderUsage();
    }
    if (pixelsPerUnit <= 0) return RenderUsage();
    std::string file = options.rest().front();
    std::vector<LevelError> errors;
    auto level = LevelLoader::LoadFile(file, errors);
    if (!level) {
        for (const LevelError& error : errors)
            std::fprintf(stderr, "%s\n", error.Describe().c_str());
        return 1;
    }

    // 2. A picture as long as the track, kept within what GL drivers offer.
    engine::Vector3 min, max;
    Bounds(*level, min, max);
    float length = max.z - min.z;
    pixelsPerUnit = std::min(pixelsPerUnit, 4000 / std::max(length, 1.0f));
    // Wide enough to read, the track in the middle.
    float across = std::max(max.x - min.x, length / 10);
    float centre = (min.x + max.x) / 2;
    min.x = centre - across / 2, max.x = centre + across / 2;
    render::WindowOptions window;
    window.offscreen = true;
    window.size = {std::max(64, static_cast<int>(across * pixelsPerUnit)),
                   std::max(64, static_cast<int>(length * pixelsPerUnit))};
    // The window's own notes (driver, sound device) are not the map's business.
    engine::LogCapture quiet;
    auto screen = OpenPlayScreen(window);
    if (!screen) return 1;

    // 3. The level scene alone, settled for a few frames, without its screens.
    engine::PlayerPrefs::Use(nullptr);
    engine::World world;
    EnableWindowOnlySimulation();
    world.RegisterScene(1, "Level", [&level] { LevelSceneBuilder::Build(*level); });
    render::WindowLoop loop(screen->window, *screen->renderer);
    loop.Install();
    world.Boot(1);
    engine::SteppedClock clock;
    loop.Run(world, clock, 3);
    for (engine::Canvas* canvas : world.FindObjectsOfType<engine::Canvas>())
        canvas->gameObject().SetActive(false);

    // 4. From above, over the whole box.
    screen->renderer->SetCamera(render::CameraView::FromAbove(
        min, max, static_cast<float>(window.size.width) / static_cast<float>(window.size.height)));
    loop.SaveNextFrame(*png);
    loop.Run(world, clock, 1);
    if (loop.failedScreenshots() > 0) {
        std::fprintf(stderr, "pirouette levels render: cannot write %s\n", png->c_str());
        return 1;
    }
    std::printf("%s: %dx%d\n", png->c_str(), window.size.width, window.size.height);
    return 0;
}
