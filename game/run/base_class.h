#pragma once
// The common base of the player's dancer and the rivals: references to the model, rig and
// tutu, the names of states, tags and layers, and the switching of the two animators
// (body rig and tutu) with spins that keep their phase.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"

class BaseClass : public engine::Behaviour<BaseClass> {
  public:
    engine::Ref<engine::Transform> character;
    engine::Ref<engine::Transform> rig;
    engine::Ref<engine::Transform> tutu;
    engine::Ref<engine::Animator> rigAnim;
    // May be empty (rivals have no tutu animator).
    engine::Ref<engine::Animator> tutuAnim;
    bool isSpinnig = true;
    engine::Vector3 characterPos{0, 0, 0};
    std::string curRigClip = "spin1";
    std::string curTutuClip = "spin1";

    static inline const std::string SPEED_INCREASE = "speed+";
    static inline const std::string SPEED_DECREASE = "speed-";
    static inline const std::string DRESS_INCREASE = "dress+";
    static inline const std::string DRESS_DECREASE = "dress-";
    static inline const std::string ENEMY = "Enemy";
    static inline const std::string PLAYER = "Player";
    static inline const std::string END_PLATFORM = "End";
    static inline const std::string GROUND = "Ground";
    static inline const std::string SPIN_SPEED = "spin_speed";
    static inline const std::string SPIN_1 = "spin1";
    static inline const std::string SPIN_2 = "spin2";
    static inline const std::string SPIN_3 = "spin3";
    static inline const std::string WALK = "walk";
    static inline const std::string IDLE = "idle";
    static inline const std::string KICK_LEFT = "kickL";
    static inline const std::string KICK_RIGHT = "kickR";
    static inline const std::string KICK_DOUBLE = "kickD";
    static inline const std::string HIT = "hit";
    static inline const std::string FALL = "fall";
    static inline const std::string JUMP = "jump";
    static inline const std::string LAND = "land";
    static inline const std::string DEAD = "dead";

    // The last random spin choice (0, 1 or 2).
    int rn = 0;

    // `loop` false: a one-shot, after which the dancer spins again.
    void RigAnimation(const std::string& name, bool loop);
    void TutuAnimation(const std::string& name, bool loop);
    static bool IsSpin(const std::string& input);
    // Waits 1 s and marks the dancer as spinning again (`_time` is not used).
    engine::Routine ResetSpin(float _time);
    void SetSpinSpeed(float val);
    float GetSpinSpeed() const;

    void SpinAnimation();
    void WalkAnimation();
    void FallAnimation();
    void HitAnimation();
    void KickLeftAnimation();
    void KickRightAnimation();
    void KickDoubleAnimation();
    void JumpAnimation();
    void DeathAnimation();
    void LandAnimation();

  protected:
    // Run-time state that a copy of the component (Instantiate) starts without: handles of
    // routines and tweens belong to the original.
    template <class T>
    struct Fresh {
        T value{};
        Fresh() = default;
        Fresh(const Fresh&) {}
        Fresh& operator=(const Fresh&) { return *this; }
    };

  private:
    // Pending ResetSpin timers; a lasting non-spin state cancels them.
    Fresh<std::vector<engine::RoutineHandle>> resetSpins_;
};
