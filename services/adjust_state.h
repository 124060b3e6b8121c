#pragma once
// Adjust's run state in one world.
#include "engine/core/world.h"

namespace services {

class AdjustState final : public engine::WorldService {
  public:
    AdjustState() = default;
    explicit AdjustState(engine::World&) {}
    void Reset() { *this = AdjustState(); }

    bool started = false;
};

}  // namespace services
