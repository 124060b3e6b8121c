#pragma once
// SDL events in the engine's terms: pointer events in pixels from the bottom-left (y up),
// key names, and what the window itself went through (closed, resized, minimised or
// hidden, as a browser tab in the background is).
#include <SDL2/SDL_events.h>

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/input.h"

namespace render {

// A point in window coordinates (points from the top-left, y down) in pixels from the
// bottom-left of a drawable of `pixelWidth` x `pixelHeight`.
glm::vec2 WindowToScreen(float x, float y, int windowWidth, int windowHeight, int pixelWidth,
                         int pixelHeight);

// SDL's key name in lower case: "space", "escape", "a", "left shift", "return". Empty for
// keys SDL has no name for.
std::string KeyName(SDL_Keycode key);

struct WindowEvents {
    bool quit = false;
    bool resized = false;
    std::optional<bool> paused;  // set when the game is to be told it pauses or resumes
    std::vector<engine::InputEvent> input;
};

// The mouse's left button and the first finger down both act as the one pointer; the mouse
// events SDL makes up from touches are left out, so a touch counts once.
class EventTranslator {
  public:
    void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    void Translate(const SDL_Event& event, WindowEvents& out);
    bool paused() const { return paused_; }
    bool pointerHeld() const { return mouseDown_ || finger_.has_value(); }

  private:
    glm::vec2 FromWindow(float x, float y) const;
    glm::vec2 FromTouch(float x, float y) const;
    void Pause(bool paused, WindowEvents& out);

    int windowWidth_ = 1, windowHeight_ = 1, pixelWidth_ = 1, pixelHeight_ = 1;
    std::optional<SDL_FingerID> finger_;
    bool mouseDown_ = false;
    bool paused_ = false;
};

}  // namespace render
