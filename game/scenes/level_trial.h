#pragma once
// One level played headless by the autopilot at a skill, from a seed: the figures the
// balance report gathers. The same seed gives the same run.
#include <cstdint>

#include "game/scenes/autopilot_skill.h"
#include "game/scenes/level_data.h"

struct TrialOutcome {
    bool ended = false;  // false: the level was still running at the time limit
    bool success = false;
    int coins = 0;
    int tutu = 0;
    int multiplier = 0;  // 0 on a fall
    float seconds = 0;
};

class LevelTrial {
  public:
    // Game seconds after which a run that has not ended counts as failed.
    static constexpr double kLimitSeconds = 180;

    static TrialOutcome Play(const LevelData& level, const AutopilotSkill& skill,
                             std::uint64_t seed);
};
