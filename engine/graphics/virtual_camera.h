#pragma once
// A camera rig that follows one target and aims at another, with damping.
// With both targets cleared it stays exactly where it is.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

enum class CameraBinding {
    // The offset is in world axes.
    World,
    // The offset turns with the follow target's heading (its yaw), keeping world up.
    TargetHeading,
};

class VirtualCamera final : public Behaviour<VirtualCamera> {
  public:
    // Runs after other late updates, so it sees where everything ended up this frame.
    static constexpr int kExecutionOrder = 10000;

    VirtualCamera() = default;

    Ref<Transform> Follow;
    Ref<Transform> LookAt;
    Vector3 offset{0, 5, -10};
    CameraBinding binding = CameraBinding::TargetHeading;
    // Seconds to close 99% of the gap to the wanted position, per axis of the binding;
    // 0 snaps.
    Vector3 damping{1, 1, 1};
    // Seconds to close 99% of the turn towards the look-at target; 0 aims at once.
    float aimDamping = 0;
    float fieldOfView = 60;  // vertical, in degrees
    int priority = 10;       // the live camera is the active one with the highest priority

    // The next update jumps straight to the wanted pose, ignoring damping.
    void Snap() { snapNext_ = true; }
    // Moves the camera by `seconds` of game time (the frame does this on its own).
    void Advance(float seconds);

    // The active, enabled camera with the highest priority (the latest made wins ties).
    static VirtualCamera* Live();

    void OnEnable() override { snapNext_ = true; }
    void LateUpdate() override;

  private:
    bool snapNext_ = true;
};

}  // namespace engine
