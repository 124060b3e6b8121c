/*
 * Holds the data folder, the screen size and the two callbacks through which links and screenshots
 * leave the engine. Both requests are traced first and then passed to their callback if one is
 * set, so without a window they leave only the trace.
 */
#include "engine/core/app.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace engine {
namespace {

struct AppState {
    std::filesystem::path dataDir;
    std::function<void(const std::string&)> urlOpener;
    std::function<void(const std::string&)> screenshotTaker;
    int width = 1080, height = 1920;
};

AppState state;

std::filesystem::path DefaultDataDir() {
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "pirouette";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "pirouette";
    return std::filesystem::current_path() / "pirouette-data";
}

}  // namespace

std::filesystem::path App::persistentDataPath() {
    // The default is worked out once and kept, so later changes to the environment have no effect.
    if (state.dataDir.empty()) state.dataDir = DefaultDataDir();
    std::error_code error;
    // Runs on every call, so a folder deleted meanwhile is made again. The error code keeps a
    // failure from throwing; it is logged and the path is returned anyway.
    std::filesystem::create_directories(state.dataDir, error);
    if (error)
        Log::Error("cannot create the data folder " + state.dataDir.string() + ": " +
                   error.message());
    return state.dataDir;
}

void App::SetDataDir(std::filesystem::path dir) {
    state.dataDir = std::move(dir);
}

void App::OpenURL(const std::string& url) {
    Trace::Emit("url", {{"url", url}});
    if (state.urlOpener) state.urlOpener(url);
}

void App::SetUrlOpener(std::function<void(const std::string&)> opener) {
    state.urlOpener = std::move(opener);
}

void App::CaptureScreenshot(const std::string& fileName) {
    Trace::Emit("screenshot", {{"file", fileName}});
    if (state.screenshotTaker) state.screenshotTaker(fileName);
}

void App::SetScreenshotTaker(std::function<void(const std::string&)> taker) {
    state.screenshotTaker = std::move(taker);
}

void App::Reset() {
    // The data folder outlives the reset, while both callbacks are dropped and the size returns to
    // 1080 by 1920.
    auto dataDir = state.dataDir;
    state = AppState{};
    state.dataDir = dataDir;
}

int Screen::width() {
    return state.width;
}
int Screen::height() {
    return state.height;
}
void Screen::SetSize(int width, int height) {
    state.width = width;
    state.height = height;
}

}  // namespace engine
