#pragma once
// Rivals asleep far ahead of the dancer leave the Update pass; once a frame, before that
// pass, this watch brings back every one the dancer has come near enough to, early by a
// margin so each still sees the very frame it wakes in. A rival asleep stands still: only her
// own Update walks her, so her position when she left holds until she is back.
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"

class AI;

class RivalWakeWatch final : public engine::WorldService {
  public:
    // More than the dancer can cover between the watch and a rival's Update in one frame.
    static constexpr float kMargin = 20;

    explicit RivalWakeWatch(engine::World& world);
    ~RivalWakeWatch() override;

    static RivalWakeWatch& Current();

    // `rival`, standing at `z` along the track, leaves the Update pass until the dancer is
    // less than her wake distance plus the margin behind her.
    void Sleep(AI& rival, float z);

  private:
    void WakeThoseNear();

    engine::World& world_;
    int system_ = 0;
    // Farthest first, so the nearest leave from the back.
    std::vector<std::pair<float, engine::Ref<AI>>> asleep_;
};
