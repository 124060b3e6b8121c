/*
 * Roll picks an index through PickWeighted, then ModifyChancesOnRoll records it in the window and
 * recomputes the chances from chancesOriginal, so adjustments do not pile up from roll to roll.
 * The items and both chance lists run in parallel by index. Fill the list with Add and call
 * Normalize before rolling, because the chances are compared with observed shares of 1.
 */
#pragma once
// Weighted choice whose chances are re-shaped after every roll from a window of recent
// results: towards the configured chances (fewer streaks) or towards the item just rolled.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/log.h"
#include "kova/chanced_list.h"

namespace KOVA {

template <class T>
class PseudoChancedList {
  public:
    int pseudoSize = 20;
    std::vector<int> pseudoList;  // oldest first
    // The sign picks the mode: above 0 pulls towards the configured chances, below 0 favours the
    // last item rolled, and 0 keeps the configured chances.
    float tightnessFactor = 1;
    std::vector<T> items;
    std::vector<float> chances;
    std::vector<float> chancesOriginal;
    T dummy{};

    // Grows from 0 with an empty window to the tightness with a full one.
    float pseudoStrength() const {
        if (tightnessFactor < 0) return 0;
        float n = static_cast<float>(pseudoList.size());
        float size = static_cast<float>(pseudoSize);
        // With a size of 20, 5 results and a tightness of 1 this gives 1 - 15/20 = 0.25.
        return tightnessFactor * (1 - (size - n) / size);
    }
    float clusterStrength() const { return tightnessFactor > 0 ? 0 : -tightnessFactor; }

    void Refresh(int size, float strength) {
        items.clear();
        chances.clear();
        chancesOriginal.clear();
        pseudoList.clear();
        tightnessFactor = strength;
        pseudoSize = size;
    }

    void Add(T item, float chance) {
        items.push_back(std::move(item));
        chances.push_back(chance);
        chancesOriginal.push_back(chance);
    }

    // Both lists are divided by the sum of the configured chances, so 1 and 3 become 0.25 and
    // 0.75.
    void Normalize() {
        float sum = 0;
        for (float chance : chancesOriginal) sum += chance;
        for (float& chance : chances) chance /= sum;
        for (float& chance : chancesOriginal) chance /= sum;
    }

    // Gives the first match among equal items, or -1 when there is none.
    int GetIndex(const T& item) const {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == item) return static_cast<int>(i);
        return -1;
    }

    T Roll() {
        int k = PickWeighted(chances);
        if (k < 0) {
            engine::Log::Error("Fallen Through!!");
            return dummy;
        }
        ModifyChancesOnRoll(k);
        return items[k];
    }

    void ModifyChancesOnRoll(int last_i) {
        // The oldest result leaves before the new one enters, so a full window keeps its size.
        if (pseudoSize > 0 && static_cast<int>(pseudoList.size()) >= pseudoSize)
            pseudoList.erase(pseudoList.begin());
        pseudoList.push_back(last_i);
        const float strength = pseudoStrength();
        const float windowSize = static_cast<float>(pseudoList.size());
        for (std::size_t j = 0; j < chances.size(); ++j) {
            float hits = static_cast<float>(
                std::count(pseudoList.begin(), pseudoList.end(), static_cast<int>(j)));
            float freq = hits / windowSize;
            // At strength 1, an item configured at 0.25 with 4 hits in 20 gets 0.25 + (0.25 - 0.2)
            // = 0.3; with 10 hits it drops to 0.
            chances[j] =
                std::clamp(chancesOriginal[j] + strength * (chancesOriginal[j] - freq), 0.0f, 1.0f);
        }
        // Added after the clamp, so the result may exceed 1. At a tightness of -0.5, an item
        // configured at 0.25 has 0.75 after being rolled and falls back to 0.25 once another is
        // rolled.
        if (last_i >= 0 && static_cast<std::size_t>(last_i) < chances.size())
            chances[last_i] += clusterStrength();
    }
};

}  // namespace KOVA
