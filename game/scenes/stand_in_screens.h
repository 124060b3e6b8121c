#pragma once
// Stand-ins for the screens around a run until the real ones exist: a touch anywhere starts
// the run, the success panel moves on to the next level, the fail panel revives or restarts.
// Each keeps the coin bookkeeping the real screen keeps on its plainest path.
#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"

// On the start panel: the first press starts the run.
class StandInStart : public engine::Behaviour<StandInStart>, public engine::IPointerDownHandler {
  public:
    void OnPointerDown(const engine::PointerEventData& event) override;
};

class StandInScreens {
  public:
    // Banks the run's coins as they are and loads the next level.
    static void Next();
    // Free revive: the dancer goes on from where she fell.
    static void Revive();
    static void Restart();
};
