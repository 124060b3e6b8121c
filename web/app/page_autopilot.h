#pragma once
// The autopilot of a test page (?autopilot=1): it plays each run once the player has
// started it, and steps aside while the player's finger is down, so a test can start the
// run and steer by touch and still reach the end of the level without a script.
#include <optional>

#include "game/scenes/autopilot.h"

class PageAutopilot {
  public:
    // Follows the run's start and end through the trace.
    PageAutopilot();
    ~PageAutopilot();
    PageAutopilot(const PageAutopilot&) = delete;
    PageAutopilot& operator=(const PageAutopilot&) = delete;

    // Before every frame.
    void Step(bool playerTouching);

  private:
    int sink_ = -1;
    bool running_ = false;
    // Made afresh after each touch of the player: its idea of the pointer is then stale.
    std::optional<Autopilot> pilot_;
};
