#pragma once
// Facebook's run state in one world.
#include "engine/core/world.h"

namespace services {

class FacebookState final : public engine::WorldService {
  public:
    FacebookState() = default;
    explicit FacebookState(engine::World&) {}
    void Reset() { *this = FacebookState(); }

    bool initialized = false;
};

}  // namespace services
