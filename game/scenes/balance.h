#pragma once
// The figures of the balance report: many runs of each level by each player model, summed
// up per level and skill, printed as a table or CSV, and held against the difficulty
// targets of the shipped ladder.
#include <string>
#include <vector>

#include "game/scenes/level_trial.h"

struct BalanceRow {
    std::string file;  // file name without folder
    std::string name;  // the level's own name
    int level = 0;     // 1, 2, ... for regular levels; the build index (51, 52) for a bonus
    std::string skill;
    int runs = 0;
    int successes = 0;
    double coinsMean = 0, coinsSpread = 0;      // spread: standard deviation
    double tutuMean = 0;                        // over the finished runs
    double multiplierMean = 0;                  // over the finished runs
    double secondsMean = 0, secondsSpread = 0;  // over the finished runs (all when none)

    double successRate() const { return runs > 0 ? 100.0 * successes / runs : 0; }
    bool bonus() const { return level > 50; }
};

class Balance {
  public:
    // Sums up the runs of one level by one skill.
    static BalanceRow Summarize(const std::vector<TrialOutcome>& runs);
    static std::string Table(const std::vector<BalanceRow>& rows);
    static std::string Csv(const std::vector<BalanceRow>& rows);
    // Each target missed, as a sentence; empty when every target holds. Needs rows of the
    // skills "expert", "careful" and "casual".
    static std::vector<std::string> MissedTargets(const std::vector<BalanceRow>& rows);
};
