/*
 * Opens an SDL window with an OpenGL context and shows its frames. Open settles the video driver,
 * starts SDL, then tries OpenGL ES 3.0 and after it desktop 3.3 through CreateContext. An attempt
 * that fails is undone by CloseContext, so the next starts with neither window nor context.
 * Present works only once a window exists.
 */
#include "render/window.h"

#include <SDL2/SDL.h>

#include <charconv>
#include <cstdlib>

#include "engine/core/log.h"
#include "render/launch_clock.h"

namespace render {
namespace {

// The whole text has to be a number from 1 to 8192: "720" passes, while "", "0", "720p" and "8193"
// give nullopt.
std::optional<int> Side(std::string_view text) {
    int value = 0;
    auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (problem != std::errc() || end != text.data() + text.size() || value < 1 || value > 8192)
        return std::nullopt;
    return value;
}

// Every compiled-in driver that puts a window on a display; SDL would otherwise fall back
// to its offscreen driver and run on with nothing to see.
std::string DisplayDrivers() {
    // SDL's own order is kept, as it tries the names of a comma-separated list in turn.
    std::string list;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        std::string_view name = SDL_GetVideoDriver(i);
        if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
        if (!list.empty()) list += ",";
        list += name;
    }
    return list;
}

void* LoadGl(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

}  // namespace

std::optional<WindowSize> ParseWindowSize(std::string_view text) {
    // Only the first x splits the text: "1280x720" gives 1280 and 720, while "1x2x3" leaves "2x3"
    // as the height, which Side refuses.
    std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    auto width = Side(text.substr(0, x));
    auto height = Side(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    return WindowSize{*width, *height};
}

Window::~Window() {
    CloseContext();
    // SDL is shut down after the window and context are gone, and only if Open got as far as
    // starting it.
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// The context goes before the window it was made for. Clearing both pointers makes a repeated call
// harmless, as when the destructor runs after a failed Open.
void Window::CloseContext() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

bool Window::CreateContext(bool es, const WindowOptions& options, std::string& error) {
    // Attributes belong to SDL as a whole, so those of an earlier attempt are reset. They have to
    // be set before the window is created, because its pixel format is chosen from them.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.size.width, options.size.height, flags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    // This catches a failed window too, since context_ is then still null. The error text is
    // copied before CloseContext makes further SDL calls that could replace it.
    if (!context_) {
        error = SDL_GetError();
        CloseContext();
        return false;
    }
    std::string missing;
    // Looking up GL functions relies on a current context, which SDL_GL_CreateContext has just
    // made.
    if (!gl_.Load(LoadGl, missing)) {
        error = "the GL context lacks " + missing;
        CloseContext();
        return false;
    }
    flavour_ = es ? GlFlavour::Es3 : GlFlavour::Desktop33;
    return true;
}

bool Window::Open(const WindowOptions& options, std::string& error) {
    // The user's own choice of driver stands.
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as no choice.
    if (!chosen || !*chosen) {
        std::string drivers = options.offscreen ? "offscreen" : DisplayDrivers();
        if (drivers.empty()) {
            error = "this SDL has no driver for a display";
            return false;
        }
        // The hint must be in place before SDL_InitSubSystem, which picks the driver.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    // Touches are read as touches; the mouse stays a mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    std::string esError;
    // When desktopGl skips the ES attempt, esError stays empty, and the messages below then leave
    // ES out.
    if (options.desktopGl || !CreateContext(true, options, esError)) {
        std::string desktopError;
        if (!CreateContext(false, options, desktopError)) {
            error = esError.empty() ? desktopError
                                    : "OpenGL ES 3.0: " + esError + "; OpenGL 3.3: " + desktopError;
            return false;
        }
        if (!esError.empty())
            engine::Log::Info("OpenGL ES 3.0 is not available (" + esError +
                              "); drawing with OpenGL 3.3 core");
    }
    // Interval 1 waits for the display's refresh, 0 swaps at once. The call acts on the current
    // context, so it follows CreateContext.
    SDL_GL_SetSwapInterval(options.offscreen ? 0 : 1);
    // The running driver is asked, not the options, so an offscreen driver chosen through the
    // environment counts as well.
    finishOnPresent_ = driver() == "offscreen";
    const auto* version = reinterpret_cast<const char*>(gl_.GetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(gl_.GetString(GL_RENDERER));
    engine::Log::Info(std::string("window: ") + SDL_GetCurrentVideoDriver() + " driver, " +
                      (version ? version : "?") + " on " + (renderer ? renderer : "?"));
    return true;
}

std::string_view Window::driver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

glm::ivec2 Window::windowSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

// On a high-density display this can exceed windowSize: at a scale of 2, a 1280 by 720 window has
// 2560 by 1440 pixels.
glm::ivec2 Window::pixelSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void Window::Present() {
    if (!window_) return;
    // An offscreen surface never holds the caller back, so unfinished frames would pile up
    // in the driver (each with all of its draw commands) as far as it lets them.
    if (finishOnPresent_) gl_.Finish();
    SDL_GL_SwapWindow(window_);
    // Only the first frame is marked, and only after its swap has been requested.
    if (!presented_) MarkLaunch("first-present");
    presented_ = true;
}

}  // namespace render
