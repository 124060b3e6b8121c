/*
 * Translates SDL events one by one, adding what they mean to the caller's WindowEvents. Positions
 * depend on the sizes last given to SetSizes, so it has to be called again after a resize. finger_
 * and mouseDown_ are never both set: whichever presses first owns the pointer until its release,
 * and the other is ignored meanwhile. Translate never clears the output, so a reused one still
 * holds earlier events.
 */
#include "render/input_translation.h"

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_touch.h>

#include <algorithm>
#include <cctype>

namespace render {

glm::vec2 WindowToScreen(float x, float y, int windowWidth, int windowHeight, int pixelWidth,
                         int pixelHeight) {
    // At least 1, so a window reported with zero size does not divide by zero.
    float sx = static_cast<float>(pixelWidth) / static_cast<float>(std::max(windowWidth, 1));
    float sy = static_cast<float>(pixelHeight) / static_cast<float>(std::max(windowHeight, 1));
    // Pixel centres: the top row of the window is row height - 1 counted from the bottom.
    return {x * sx, static_cast<float>(pixelHeight) - 1 - y * sy};
}

std::string KeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

void EventTranslator::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    windowWidth_ = std::max(windowWidth, 1);
    windowHeight_ = std::max(windowHeight, 1);
    pixelWidth_ = std::max(pixelWidth, 1);
    pixelHeight_ = std::max(pixelHeight, 1);
}

glm::vec2 EventTranslator::FromWindow(float x, float y) const {
    return WindowToScreen(x, y, windowWidth_, windowHeight_, pixelWidth_, pixelHeight_);
}

// The window size plays no part here: on an 800 x 600 drawable, (0.25, 0) becomes (200, 600).
// Values beyond the window are pulled to its edge.
glm::vec2 EventTranslator::FromTouch(float x, float y) const {
    // Touches come as 0..1 across the window.
    return {std::clamp(x, 0.0f, 1.0f) * static_cast<float>(pixelWidth_),
            (1 - std::clamp(y, 0.0f, 1.0f)) * static_cast<float>(pixelHeight_)};
}

void EventTranslator::Pause(bool paused, WindowEvents& out) {
    // Only changes are passed on, so a window minimised and then hidden reports one pause. If the
    // state changes twice into the same output, the later value stands.
    if (paused == paused_) return;
    paused_ = paused;
    out.paused = paused;
}

void EventTranslator::Translate(const SDL_Event& event, WindowEvents& out) {
    using Kind = engine::InputEvent::Kind;
    switch (event.type) {
        case SDL_QUIT:
            out.quit = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // Only a flag: the translator's own sizes stay as they are until SetSizes is
                    // called.
                    out.resized = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    Pause(true, out);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    Pause(false, out);
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Pause(true, out);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Pause(false, out);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                finger_)
                break;
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // Drops a release whose press was ignored, such as a button pressed while a finger was
            // down and let go after it lifted.
            if (down == mouseDown_) break;
            mouseDown_ = down;
            out.input.push_back(
                {down ? Kind::PointerDown : Kind::PointerUp,
                 FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)),
                 {}});
            break;
        }
        case SDL_MOUSEMOTION:
            // Moves are sent whether or not the button is held, so hovering is reported too.
            if (event.motion.which == SDL_TOUCH_MOUSEID || finger_) break;
            out.input.push_back(
                {Kind::PointerMove,
                 FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)),
                 {}});
            break;
        case SDL_FINGERDOWN:
            // Further fingers are ignored while the first is down, and so is any finger while the
            // mouse button is held.
            if (finger_ || mouseDown_) break;
            finger_ = event.tfinger.fingerId;
            out.input.push_back(
                {Kind::PointerDown, FromTouch(event.tfinger.x, event.tfinger.y), {}});
            break;
        case SDL_FINGERMOTION:
            // An empty finger_ equals no id, so this also drops motion when no finger is being
            // followed.
            if (finger_ != event.tfinger.fingerId) break;
            out.input.push_back(
                {Kind::PointerMove, FromTouch(event.tfinger.x, event.tfinger.y), {}});
            break;
        case SDL_FINGERUP:
            if (finger_ != event.tfinger.fingerId) break;
            // A second finger still resting on the screen does not take over; it has to lift and
            // press again.
            finger_.reset();
            out.input.push_back({Kind::PointerUp, FromTouch(event.tfinger.x, event.tfinger.y), {}});
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Holding a key makes SDL repeat the key-down event; only the first is passed on.
            if (event.key.repeat) break;
            std::string name = KeyName(event.key.keysym.sym);
            if (name.empty()) break;
            out.input.push_back(
                {event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, {0, 0}, name});
            break;
        }
        default:
            break;
    }
}

}  // namespace render
