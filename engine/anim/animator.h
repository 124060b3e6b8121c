#pragma once
// Plays a controller's states on a rig: one state at a time, cross-fading between them, and
// poses the rig's bones (child objects named like the bones) every frame in game time.
//
// A cross-fade makes the new state current at once (its name and time are what the state
// queries report) while the old pose fades out. Normalized time counts plays of the state:
// a looping state goes on past 1 (2.25 is a quarter into its third play), a one-shot stops at 1.
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;
    float length = 0;  // seconds at speed 1
    bool loop = false;
    bool IsName(std::string_view state) const { return name == state; }
};

class Animator final : public Behaviour<Animator> {
  public:
    // "No time given": a state already current keeps playing, another starts at 0.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Starts in the controller's default state, parameters at their defaults.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // Switches at once. `normalizedTime` is where the state starts (see kKeepTime).
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    // Fades over `normalizedDuration` of the current state's length. A given
    // `normalizedTimeOffset` starts the new state there, so passing the current state's
    // normalized time keeps a cycle's phase across the fade.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime);

    void SetFloat(std::string_view parameter, float value);
    // 0 (logged) for a parameter the controller does not declare.
    float GetFloat(std::string_view parameter) const;
    bool HasState(std::string_view state) const;

    // Only layer 0 exists; -1 means it too.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    // Empty with no controller.
    const std::string& currentStateName() const;
    float normalizedTime() const { return current_.normalizedTime; }

    // Multiplies every state's playback speed.
    float speed = 1;

    const std::shared_ptr<const Rig>& rig() const { return rig_; }
    // The pose of every rig bone after the last advance, in the rig's bone order.
    const Pose& pose() const { return pose_; }
    // Finds the bone objects again (children named like the rig's bones).
    void Rebind();
    // Makes the child objects for bones that have none yet, in their rest pose, and binds them.
    void BuildSkeleton();
    // The object posed for bone `index`, or null when it has none.
    Transform* BoneTransform(int index) const;

    // Moves `seconds` of game time forward and poses the rig (the frame does this on its own).
    void Advance(float seconds);

    void LateUpdate() override;

  private:
    struct Playing {
        int state = -1;
        float normalizedTime = 0;
    };
    const AnimatorState* StateOf(const Playing& playing) const;
    float Rate(const AnimatorState& state) const;
    float StartTime(int state, float normalizedTime) const;
    int Resolve(std::string_view state, int layer, std::string_view operation) const;
    void Enter(int state, float normalizedTime);
    void Fade(int state, float seconds, float normalizedTime);
    void Step(Playing& playing, float seconds) const;
    void FinishOneShots();
    void EvaluateInto(const Playing& playing, Pose& out) const;
    void Evaluate();
    void ApplyToBones();
    std::string Where() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::shared_ptr<const Rig> rig_;
    std::vector<float> parameters_;
    Playing current_;
    // The fade: from a live state, or from a frozen pose when a fade was interrupted.
    bool fading_ = false;
    Playing from_;
    Pose fromPose_;
    float fadeElapsed_ = 0;
    float fadeDuration_ = 0;
    Pose pose_;
    Pose scratch_;
    std::vector<Ref<Transform>> bones_;
    bool bound_ = false;
};

}  // namespace engine
