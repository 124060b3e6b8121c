/*
 * Plays clips on two animators, rig and tutu, remembering the current clip of each so that a
 * repeated request does nothing. The named animation methods pick the clips and say whether they
 * hold (loop) or count as falling back to SPIN_1. isSpinnig is cleared when the rig is sent to a
 * clip that is no spin, and set again by SpinAnimation or, one second after a one-shot, by
 * ResetSpin.
 */
#include "game/run/base_class.h"

#include "engine/core/random.h"

namespace {
constexpr float kFade = 0.2f;
}

bool BaseClass::IsSpin(const std::string& input) {
    return input == SPIN_1 || input == SPIN_2 || input == SPIN_3;
}

void BaseClass::RigAnimation(const std::string& name, bool loop) {
    // After a one-shot curRigClip already reads SPIN_1, so the same kick can be asked for again at
    // once, while a request for SPIN_1 is ignored.
    if (name == curRigClip) return;
    if (engine::Animator* anim = rigAnim.get()) {
        if (IsSpin(name) && IsSpin(curRigClip)) {
            // Spin to spin: start where the running spin is, so the turn does not jump.
            anim->CrossFade(name, kFade, 0, anim->GetCurrentAnimatorStateInfo(0).normalizedTime);
        } else {
            if (!IsSpin(name)) isSpinnig = false;
            anim->CrossFade(name, kFade);
        }
    } else if (!IsSpin(name)) {
        // Without a rig animator the flag is still kept up to date for code that reads it.
        isSpinnig = false;
    }
    if (loop) {
        curRigClip = name;
        // A one-shot's timer must not mark a walking or fallen dancer as spinning.
        if (!IsSpin(name)) {
            for (const auto& pending : resetSpins_.value)
                if (pending.running()) StopCoroutine(pending);
            resetSpins_.value.clear();
        }
    } else {
        // The one-shot returns to spin1 by its own exit.
        curRigClip = SPIN_1;
        // Drops finished timers so the list does not grow with each one-shot; unfinished ones stay
        // and can still be stopped by a later looping clip.
        std::erase_if(resetSpins_.value,
                      [](const engine::RoutineHandle& h) { return !h.running(); });
        resetSpins_.value.push_back(StartCoroutine(ResetSpin(0)));
    }
}

void BaseClass::TutuAnimation(const std::string& name, bool loop) {
    if (name == curTutuClip) return;
    if (engine::Animator* anim = tutuAnim.get()) anim->CrossFade(name, kFade);
    // Same bookkeeping as for the rig: a one-shot is recorded as SPIN_1 while it is still playing.
    curTutuClip = loop ? name : SPIN_1;
}

engine::Routine BaseClass::ResetSpin(float /*_time*/) {
    co_await engine::WaitForSeconds(1);
    isSpinnig = true;
}

void BaseClass::SetSpinSpeed(float val) {
    if (tutuAnim) tutuAnim->SetFloat(SPIN_SPEED, val);
    if (rigAnim) rigAnim->SetFloat(SPIN_SPEED, val);
}

float BaseClass::GetSpinSpeed() const {
    if (tutuAnim) return tutuAnim->GetFloat(SPIN_SPEED);
    // Without a tutu the rig carries the same value.
    return rigAnim ? rigAnim->GetFloat(SPIN_SPEED) : 0.0f;
}

void BaseClass::SpinAnimation() {
    isSpinnig = true;
    rn = engine::Random::Range(0, 3);
    static const std::string* const kSpins[] = {&SPIN_1, &SPIN_2, &SPIN_3};
    RigAnimation(*kSpins[rn], true);
    // The tutu gets SPIN_1 whichever of the three spins the rig drew.
    if (tutuAnim) TutuAnimation(SPIN_1, true);
}

void BaseClass::WalkAnimation() {
    RigAnimation(WALK, true);
    if (tutuAnim) TutuAnimation(WALK, true);
}

void BaseClass::FallAnimation() {
    RigAnimation(FALL, false);
    if (tutuAnim) TutuAnimation(FALL, false);
}

void BaseClass::HitAnimation() {
    RigAnimation(HIT, false);
    TutuAnimation(HIT, false);
}

void BaseClass::KickLeftAnimation() {
    RigAnimation(KICK_LEFT, false);
    TutuAnimation(KICK_LEFT, false);
}

void BaseClass::KickRightAnimation() {
    RigAnimation(KICK_RIGHT, false);
    TutuAnimation(KICK_RIGHT, false);
}

void BaseClass::KickDoubleAnimation() {
    RigAnimation(KICK_DOUBLE, false);
    TutuAnimation(KICK_DOUBLE, false);
}

void BaseClass::JumpAnimation() {
    RigAnimation(JUMP, true);
    TutuAnimation(JUMP, true);
}

void BaseClass::DeathAnimation() {
    // Held, unlike in HitAnimation: no ResetSpin is started and pending ones are stopped, so
    // isSpinnig stays false afterwards.
    RigAnimation(HIT, true);
    TutuAnimation(DEAD, true);
}

void BaseClass::LandAnimation() {
    // Leaves the rig alone, so after a jump curRigClip still reads JUMP until another rig clip is
    // requested.
    TutuAnimation(LAND, true);
}
