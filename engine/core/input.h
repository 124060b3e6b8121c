#pragma once
// Pointer and key state for the current frame, fed by SDL in the window or a script headless.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
    Kind kind;
    glm::vec2 position{0, 0};  // pixels from the bottom-left corner, y up
    std::string key;           // key name for key events ("space", "escape", "a")
};

class Input {
  public:
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static bool GetMouseButton(int button = 0);
    static glm::vec3 mousePosition();
    static bool GetKey(const std::string& key);
    static bool GetKeyDown(const std::string& key);

    // Queued events take effect at the next snapshot (the frame's input step).
    static void Feed(const InputEvent& event);
    // Sees every event fed from now on (a session recorder); an empty function stops it.
    static void SetFeedObserver(std::function<void(const InputEvent&)> observer);
    static void Snapshot();
    static void Reset();
};

}  // namespace engine
