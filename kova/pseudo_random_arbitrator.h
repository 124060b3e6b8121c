#pragma once
// Choice among characters whose chances are re-shaped from the whole history of results.
#include <utility>
#include <vector>

namespace KOVA {

class PseudoRandomArbitrator {
  public:
    struct ProbabilityCase {
        char16_t id = 0;
        float baseProbability = 0;
        float currentProbability = 0;
        float occurances = 0;
    };

    // The listing's order is the order of the cases.
    PseudoRandomArbitrator(const std::vector<std::pair<char16_t, float>>& baseListing,
                           float pseudoMultiplier);

    char16_t Arbitrate();
    void SetCurrentProbability();

    std::vector<ProbabilityCase> data;
    float totalOccurances = 0;
    float pseudoM = 0;
};

}  // namespace KOVA
