/*
 * Holds the fixed skill profiles that decide how an autopilot plays. Each set is built on first
 * use and then lives, unchanged, until the program ends, so references and pointers to a skill can
 * be kept.
 */
#include "game/scenes/autopilot_skill.h"

namespace {

// A new player, an everyday one and a practised one.
std::vector<AutopilotSkill> MakePlayers() {
    return {
        {.name = "careful",
         .reactionMin = 0.30f,
         .reactionMax = 0.45f,
         .lookAheadMin = 7,
         .lookAheadMax = 10,
         .steeringNoise = 0.2f,
         .wobbleSeconds = 0.6f,
         .greed = 0.4f,
         .tapsPerSecond = 5},
        {.name = "casual",
         .reactionMin = 0.20f,
         .reactionMax = 0.32f,
         .lookAheadMin = 8,
         .lookAheadMax = 12,
         .steeringNoise = 0.18f,
         .wobbleSeconds = 0.6f,
         .greed = 1,
         .tapsPerSecond = 8},
        {.name = "expert",
         .reactionMin = 0.08f,
         .reactionMax = 0.12f,
         .lookAheadMin = 14,
         .lookAheadMax = 16,
         .steeringNoise = 0.04f,
         .wobbleSeconds = 0.6f,
         .greed = 1,
         .tapsPerSecond = 14},
    };
}

}  // namespace

// Sets only the name: the member defaults must go on satisfying perfect(), or this skill would
// start to draw random numbers and lag.
const AutopilotSkill& AutopilotSkill::Perfect() {
    static const AutopilotSkill perfect{.name = "perfect"};
    return perfect;
}

const std::vector<AutopilotSkill>& AutopilotSkill::Players() {
    static const std::vector<AutopilotSkill> players = MakePlayers();
    return players;
}

// Matches the exact spelling among Players() alone, so "perfect" gives nullptr as well.
const AutopilotSkill* AutopilotSkill::Named(std::string_view name) {
    for (const AutopilotSkill& skill : Players())
        if (skill.name == name) return &skill;
    return nullptr;
}
