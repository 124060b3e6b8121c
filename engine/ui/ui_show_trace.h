#pragma once
// Records UI objects being shown and hidden in the trace: {"ev":"ui","name":..,"shown":..}.
#include "engine/core/world.h"

namespace engine {

// Every activation change of an object with a RectTransform is recorded, children of a
// shown or hidden panel included. Scene building, and objects being destroyed, are not:
// an object counts once its RectTransform has been created, so a panel built hidden is
// recorded the first time it is shown, and an active copy made by Instantiate is recorded
// as shown.
class UiShowTrace final : public WorldService {
  public:
    explicit UiShowTrace(World& world);
    ~UiShowTrace() override;
    UiShowTrace(const UiShowTrace&) = delete;
    UiShowTrace& operator=(const UiShowTrace&) = delete;

  private:
    World& world_;
    int listener_ = 0;
};

}  // namespace engine
