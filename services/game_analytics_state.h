#pragma once
// GameAnalytics' run state in one world: whether it was initialised, and its timers.
#include <map>
#include <string>

#include "engine/core/world.h"

namespace services {

class GameAnalyticsState final : public engine::WorldService {
  public:
    GameAnalyticsState() = default;
    explicit GameAnalyticsState(engine::World&) {}
    void Reset() { *this = GameAnalyticsState(); }

    struct Timer {
        double started = 0;      // real time of the last start or resume
        double accumulated = 0;  // seconds run before the last pause
        bool paused = false;
    };

    bool initialized = false;
    std::map<std::string, Timer> timers;
};

}  // namespace services
