#pragma once
// The SDL window with its GL context: OpenGL ES 3.0 where the system offers it, else a
// desktop OpenGL 3.3 core context running the same shaders.
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "render/gl_api.h"
#include "render/shader_source.h"

struct SDL_Window;

namespace render {

struct WindowSize {
    int width = 540;
    int height = 960;
};

// "WxH" with both sides in 1..8192; empty for anything else.
std::optional<WindowSize> ParseWindowSize(std::string_view text);

struct WindowOptions {
    WindowSize size;
    std::string title = "Pirouette";
    // SDL's offscreen driver (EGL, no display needed), for runs that only save pictures.
    bool offscreen = false;
    // Skips the ES attempt.
    bool desktopGl = false;
};

class Window {
  public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with SDL's reason in `error`. Without `offscreen`, only drivers that show a
    // window on a display are tried, so a machine without one fails here.
    bool Open(const WindowOptions& options, std::string& error);

    GlFlavour flavour() const { return flavour_; }
    const GlApi& gl() const { return gl_; }
    std::string_view driver() const;
    // Points (what mouse events use) and pixels (what is drawn) differ on high-density screens.
    glm::ivec2 windowSize() const;
    glm::ivec2 pixelSize() const;
    void Present();

  private:
    bool CreateContext(bool es, const WindowOptions& options, std::string& error);
    void CloseContext();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool sdlStarted_ = false;
    bool presented_ = false;
    GlFlavour flavour_ = GlFlavour::Es3;
    bool finishOnPresent_ = false;
    GlApi gl_;
};

}  // namespace render
