/*
 * Draws a character against cumulative chances and counts the result, which shifts the chances of
 * the next draw. Arbitrate refreshes the chances itself, so callers need not call
 * SetCurrentProbability first.
 */
#include "kova/pseudo_random_arbitrator.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace KOVA {

PseudoRandomArbitrator::PseudoRandomArbitrator(
    const std::vector<std::pair<char16_t, float>>& baseListing, float pseudoMultiplier)
    : pseudoM(pseudoMultiplier) {
    for (const auto& [id, probability] : baseListing) data.push_back({id, probability, 0, 0});
}

void PseudoRandomArbitrator::SetCurrentProbability() {
    // With no history the observed share would be 0/0, so the base values are used as given.
    if (totalOccurances == 0) {
        for (auto& entry : data) entry.currentProbability = entry.baseProbability;
        return;
    }
    float sum = 0;
    for (auto& entry : data) {
        float observed = entry.occurances / totalOccurances;
        // With a base of 0.5, a multiplier of 1 and 3 hits in 4, this gives (0.5 - 0.75) + 0.5 =
        // 0.25.
        entry.currentProbability = std::clamp(
            pseudoM * (entry.baseProbability - observed) + entry.baseProbability, 0.0f, 1.0f);
        sum += entry.currentProbability;
    }
    // Clamping can move the sum away from 1, and the draw in Arbitrate runs from 0 to 1.
    for (auto& entry : data) entry.currentProbability /= sum;
}

char16_t PseudoRandomArbitrator::Arbitrate() {
    SetCurrentProbability();
    float r = engine::Random::Range(0.0f, 1.0f);
    float total = 0;
    for (auto& entry : data) {
        total += entry.currentProbability;
        // Takes the first case whose running total reaches r; a draw above the final total falls
        // out of the loop and is not counted.
        if (r <= total) {
            entry.occurances += 1;
            totalOccurances += 1;
            return entry.id;
        }
    }
    engine::Log::Error("We are in trouble here!!");
    return u'?';
}

}  // namespace KOVA
