#pragma once
// Plays a script into the window as a person would: pointer and key events go into the
// window's event queue at their times, a click is a tap at the named object's centre (it
// waits up to 10 s for the object to become clickable, and what follows waits with it), the
// autopilot steers when the script asks for it, and the window is closed when the script's
// stop condition is met; while a scripted press is down the autopilot leaves the pointer
// alone. Tests drive the window with it, and sessions can be recorded from a script. Only
// the script's input, autopilot and stop are used; its messages go to standard error, not
// to the game's log, so the session's trace is the game's alone.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/sim/scenario.h"
#include "game/scenes/autopilot.h"

namespace engine {
class World;
}
namespace render {
class Window;
}

class WindowRobot {
  public:
    WindowRobot(engine::Scenario script, engine::World& world, const render::Window& window);
    ~WindowRobot();
    WindowRobot(const WindowRobot&) = delete;
    WindowRobot& operator=(const WindowRobot&) = delete;

    // After the boot, before the first frame; then after every frame, for the next one.
    void Step();

  private:
    void Push(const engine::ScenarioInput& input);
    void PushPointer(unsigned type, float x, float y);
    void Close();

    engine::Scenario script_;
    engine::World& world_;
    const render::Window& window_;
    Autopilot autopilot_;
    int system_ = 0, traceSink_ = -1;
    std::size_t next_ = 0;
    int frames_ = 0;
    std::vector<std::pair<float, float>> releases_;  // taps let go at the next frame
    bool matched_ = false;
    std::optional<double> stopAt_;
    bool closed_ = false;
    bool holding_ = false;  // a scripted press is down
};
