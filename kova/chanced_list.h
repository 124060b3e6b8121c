#pragma once
// Weighted random choice: a roll picks an item in proportion to its weight.
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace KOVA {

// The first index at which a draw in [0, sum of weights] falls, or -1 when it falls through.
// A draw exactly on a boundary goes to the earlier item.
inline int PickWeighted(const std::vector<float>& weights) {
    float sum = 0;
    for (float weight : weights) sum += weight;
    float r = engine::Random::Range(0.0f, sum);
    float total = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        total += weights[i];
        if (r <= total) return static_cast<int>(i);
    }
    return -1;
}

template <class T>
class ChancedList {
  public:
    std::vector<T> items;
    std::vector<float> chances;
    T dummy{};

    int Count() const { return static_cast<int>(items.size()); }
    bool IsEmpty() const { return items.empty(); }
    void Clear() {
        items.clear();
        chances.clear();
    }
    void Add(T item, float chance) {
        items.push_back(std::move(item));
        chances.push_back(chance);
    }
    int GetIndex(const T& item) const {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == item) return static_cast<int>(i);
        return -1;
    }
    void ResetChanceFor(const T& item, float chance) {
        int i = GetIndex(item);
        if (i < 0) {
            engine::Log::Error("Item not found");
            return;
        }
        chances[i] = chance;
    }
    // A missing item is the caller's mistake: std::out_of_range.
    float GetChanceFor(const T& item) const {
        int i = GetIndex(item);
        if (i < 0) throw std::out_of_range("ChancedList: item not found");
        return chances[i];
    }

    // A multiplier of 0 or more scales the picked item's weight afterwards.
    T Roll(float chanceReformMultiplier = -1) {
        return RollInternal(false, chanceReformMultiplier);
    }
    // Each item can be drawn once.
    T RollOneShot() { return RollInternal(true, -1); }

    T RollInternal(bool oneShot, float chanceReformMultiplier) {
        int i = PickWeighted(chances);
        if (i < 0) {
            engine::Log::Error("Fallen Through!!");
            return dummy;
        }
        T picked = items[i];
        if (oneShot) {
            items.erase(items.begin() + i);
            chances.erase(chances.begin() + i);
        } else if (chanceReformMultiplier >= 0) {
            chances[i] *= chanceReformMultiplier;
        }
        return picked;
    }
};

}  // namespace KOVA
