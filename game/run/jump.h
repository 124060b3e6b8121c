#pragma once
// A scripted hop: moves the object's local position to an end point in a straight line
// across, with its height shaped by an authored curve.
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "game/run/animation_curve.h"

class Jump : public engine::Behaviour<Jump> {
  public:
    // Sampled on progress 0..1: the height above the end point's y as a multiple of the
    // starting height difference (1 at the start, 0 on landing; above 1 lifts over the start).
    AnimationCurve jumpCurve;

    // Starts a hop to the local position `endValue` lasting `duration` seconds. Several may
    // run at once, each writing the position.
    void DoJump(const engine::Vector3& endValue, float duration);

  private:
    engine::Routine JumpRoutine(engine::Vector3 endValue, float duration);
};
