#pragma once
// An on-screen frame-rate counter with the minimum of roughly the last second.
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace KOVA {

class FPSReporter : public engine::Behaviour<FPSReporter> {
  public:
    engine::Ref<engine::Text> fpsText;
    bool clearFPSLock = false;
    float lastFrameTime = 0;
    float thisFrameTime = 0;
    float lastDispTime = 0;
    int fps0 = 0;
    int fpsDisp = 0;
    int lowest = 0;
    float lowestFrameOccurTime = 0;

    void Start() override;
    void Update() override;
};

}  // namespace KOVA
