#pragma once
// A data asset of scene objects with chances, rolled through a pseudo-random list.
#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "kova/pseudo_chanced_list.h"

namespace KOVA {

struct ElementChance {
    engine::Ref<engine::GameObject> element;
    float chance = 1;
};

class ChanceKeeper {
  public:
    int pseudoSize = 10;
    float pseudoStrength = 10;
    std::vector<ElementChance> options;
    std::optional<PseudoChancedList<engine::Ref<engine::GameObject>>> clist;

    void Init();
    // No object before Init.
    engine::Ref<engine::GameObject> Roll();
};

}  // namespace KOVA
