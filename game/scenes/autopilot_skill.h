#pragma once
// How well the autopilot plays: the named player models of the balance report. A skill
// gives ranges; each run draws its own reaction delay and look-ahead from the engine's
// seeded random source, and the hand's wobble from the same source frame by frame, so a run
// is repeatable per seed.
#include <string>
#include <string_view>
#include <vector>

struct AutopilotSkill {
    std::string name;
    // Seconds between seeing the track and the finger answering, drawn per run.
    float reactionMin = 0, reactionMax = 0;
    // How far ahead the player reads the track, world units, drawn per run.
    float lookAheadMin = 16, lookAheadMax = 16;
    // Size of the finger's wobble in world units on ground (doubled on ice, where steering
    // is); it drifts with the time constant below.
    float steeringNoise = 0;
    float wobbleSeconds = 0.5f;
    // How much coins, rivals and growing gates pull the player away from the safe line (1:
    // as the perfect autopilot weighs them).
    float greed = 1;
    // Taps a second in the finishing flight; 0 taps on every other frame.
    float tapsPerSecond = 0;

    bool perfect() const {
        return reactionMax <= 0 && steeringNoise <= 0 && lookAheadMin >= 16 && greed == 1 &&
               tapsPerSecond <= 0;
    }

    // The autopilot of scenarios: no delay, no wobble, reads 16 units ahead.
    static const AutopilotSkill& Perfect();
    // "careful", "casual" or "expert"; nullptr for any other name.
    static const AutopilotSkill* Named(std::string_view name);
    static const std::vector<AutopilotSkill>& Players();
};
