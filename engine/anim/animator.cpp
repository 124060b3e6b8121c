/*
 * Playback runs from state names to bone transforms. Play and CrossFade look a name up in the
 * controller, change the playing state through Enter or Fade, and recompute the pose at once
 * without touching the bones. The bones follow in Advance, which LateUpdate calls with the frame's
 * delta time: it steps the playing states, hands ended one-shots to their exits, evaluates the
 * pose and writes it out. Bones are matched to child objects by name on the first write after a
 * controller change, or when Rebind or BuildSkeleton is called.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// currentStateName returns a reference, so the empty answer needs an object that outlives the
// call.
const std::string kNoState;

// kKeepTime is negative infinity, so a finite value is one the caller passed; NaN counts as not
// given too.
bool Given(float normalizedTime) {
    return std::isfinite(normalizedTime);
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    rig_ = controller_ ? controller_->rig() : nullptr;
    // Values are kept in the controller's parameter order, because FindParameter and a state's
    // speedParameter both index this vector.
    parameters_.clear();
    if (controller_)
        for (const auto& parameter : controller_->parameters())
            parameters_.push_back(parameter.defaultValue);
    fading_ = false;
    current_ = {controller_ ? controller_->defaultState() : -1, 0};
    // The old bindings follow the previous rig's bone order. Clearing bound_ makes the next
    // ApplyToBones search again.
    bones_.clear();
    bound_ = false;
    Evaluate();
}

std::string Animator::Where() const {
    std::string where = "Animator on \"" + gameObject().name() + "\"";
    if (controller_) where += " (\"" + controller_->name() + "\")";
    return where;
}

int Animator::Resolve(std::string_view state, int layer, std::string_view operation) const {
    if (layer != -1 && layer != 0) {
        Log::Warning(Where() + ": " + std::string(operation) + " on layer " +
                     std::to_string(layer) + ", which does not exist");
        return -1;
    }
    int index = controller_ ? controller_->FindState(state) : -1;
    if (index < 0)
        Log::Warning(Where() + ": " + std::string(operation) + " of state \"" + std::string(state) +
                     "\", which does not exist");
    return index;
}

const AnimatorState* Animator::StateOf(const Playing& playing) const {
    if (!controller_ || playing.state < 0) return nullptr;
    return &controller_->states()[playing.state];
}

// A negative product plays the state backwards, and a zero speed parameter holds it still.
float Animator::Rate(const AnimatorState& state) const {
    float rate = state.speed * speed;
    if (state.speedParameter >= 0) rate *= parameters_[state.speedParameter];
    return rate;
}

// A looping state may start at 2.25, while a one-shot given 1.4 starts at 1. The state index must
// come from a successful Resolve, since the controller is used unchecked here.
float Animator::StartTime(int state, float normalizedTime) const {
    if (!Given(normalizedTime)) return 0;
    return controller_->states()[state].loop ? normalizedTime
                                             : std::clamp(normalizedTime, 0.0f, 1.0f);
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    int index = Resolve(state, layer, "Play");
    if (index < 0) return;
    // This also holds during a fade into the same state: the fade carries on undisturbed.
    if (index == current_.state && !Given(normalizedTime)) return;
    Enter(index, StartTime(index, normalizedTime));
    Evaluate();
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer,
                         float normalizedTimeOffset) {
    int index = Resolve(state, layer, "CrossFade");
    if (index < 0) return;
    if (index == current_.state && !Given(normalizedTimeOffset)) return;
    const AnimatorState* leaving = StateOf(current_);
    // A duration of 0.25 when leaving a 2 second state fades for 0.5 seconds. Zero seconds makes
    // Fade switch at once.
    float seconds = leaving && normalizedDuration > 0 ? normalizedDuration * leaving->length : 0;
    Fade(index, seconds, StartTime(index, normalizedTimeOffset));
    Evaluate();
}

void Animator::Enter(int state, float normalizedTime) {
    fading_ = false;
    current_ = {state, normalizedTime};
}

void Animator::Fade(int state, float seconds, float normalizedTime) {
    if (seconds <= 0 || current_.state < 0) {
        Enter(state, normalizedTime);
        return;
    }
    // pose_ may still be from before this frame's Step, so it is recomputed while current_, from_
    // and the fade clock still describe the old fade. State -1 in from_ then tells Advance and
    // Evaluate to use the frozen pose.
    if (fading_) {
        // Interrupted mid-fade: fade on from the blend as it stands.
        Evaluate();
        fromPose_ = pose_;
        from_.state = -1;
    } else {
        from_ = current_;
    }
    fading_ = true;
    fadeElapsed_ = 0;
    fadeDuration_ = seconds;
    current_ = {state, normalizedTime};
}

void Animator::Step(Playing& playing, float seconds) const {
    const AnimatorState* state = StateOf(playing);
    if (!state) return;
    // Half a second at rate 2 in a 4 second state adds 0.25. The clamp below also holds a one-shot
    // played backwards at 0.
    playing.normalizedTime += seconds * Rate(*state) / state->length;
    if (!state->loop) playing.normalizedTime = std::clamp(playing.normalizedTime, 0.0f, 1.0f);
}

void Animator::FinishOneShots() {
    // A one-shot that ended hands over to its exit; a long frame may pass several in a row.
    for (int guard = 0; guard < 8; ++guard) {
        const AnimatorState* state = StateOf(current_);
        if (!state || state->loop || state->exit < 0 || current_.normalizedTime < 1) return;
        // The exit fade is measured in the ending state's length: 0.1 of a 3 second state takes
        // 0.3 seconds.
        Fade(state->exit, state->exitDuration * state->length, 0);
    }
}

void Animator::SetFloat(std::string_view parameter, float value) {
    int index = controller_ ? controller_->FindParameter(parameter) : -1;
    if (index < 0) {
        Log::Warning(Where() + ": SetFloat of parameter \"" + std::string(parameter) +
                     "\", which does not exist");
        return;
    }
    parameters_[index] = value;
}

float Animator::GetFloat(std::string_view parameter) const {
    int index = controller_ ? controller_->FindParameter(parameter) : -1;
    if (index < 0) {
        Log::Warning(Where() + ": GetFloat of parameter \"" + std::string(parameter) +
                     "\", which does not exist");
        return 0;
    }
    return parameters_[index];
}

bool Animator::HasState(std::string_view state) const {
    return controller_ && controller_->FindState(state) >= 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const AnimatorState* state = StateOf(current_);
    if (!state || (layer != 0 && layer != -1)) return {};
    return {state->name, current_.normalizedTime, state->length, state->loop};
}

bool Animator::IsInTransition(int layer) const {
    return fading_ && (layer == 0 || layer == -1);
}

const std::string& Animator::currentStateName() const {
    const AnimatorState* state = StateOf(current_);
    return state ? state->name : kNoState;
}

void Animator::LateUpdate() {
    Advance(Time::deltaTime());
}

void Animator::Advance(float seconds) {
    if (!controller_ || current_.state < 0) return;
    // With zero seconds no clock moves, but the pose is still evaluated and written to the bones.
    if (seconds > 0) {
        Step(current_, seconds);
        if (fading_) {
            if (from_.state >= 0) Step(from_, seconds);
            fadeElapsed_ += seconds;
            // Ending the fade before FinishOneShots lets an exit taken in this same step fade from
            // the live state instead of a frozen pose.
            if (fadeElapsed_ >= fadeDuration_) fading_ = false;
        }
        FinishOneShots();
    }
    Evaluate();
    ApplyToBones();
}

void Animator::EvaluateInto(const Playing& playing, Pose& out) const {
    const AnimatorState* state = StateOf(playing);
    if (!state || state->clip < 0) {
        out = rig_->RestPose();
        return;
    }
    float t = playing.normalizedTime;
    // Subtracting the floor maps 2.25 to 0.25 and -0.25 to 0.75. A one-shot is left alone so that
    // it can rest on its end at exactly 1.
    if (state->loop) t -= std::floor(t);
    controller_->clips()[state->clip].Evaluate(t, *rig_, out);
}

void Animator::Evaluate() {
    if (!rig_ || current_.state < 0) {
        pose_.clear();
        return;
    }
    EvaluateInto(current_, pose_);
    if (!fading_) return;
    if (from_.state >= 0)
        EvaluateInto(from_, scratch_);
    else
        scratch_ = fromPose_;
    // 0.1 seconds into a 0.4 second fade gives 0.25. pose_ is both an input and the output of the
    // blend, so BlendPoses has to tolerate that.
    float weight = fadeDuration_ > 0 ? std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f) : 1;
    BlendPoses(scratch_, pose_, weight, pose_);
}

void Animator::Rebind() {
    bones_.assign(rig_ ? rig_->bones().size() : 0, Ref<Transform>());
    // Set even when no bone was found, so children added later stay unbound until Rebind or
    // BuildSkeleton runs.
    bound_ = true;
    if (!rig_) return;
    // Breadth first, so a bone name reused deep inside a prop does not win over the rig's.
    std::deque<Transform*> open(transform().children().begin(), transform().children().end());
    std::size_t found = 0;
    while (!open.empty() && found < bones_.size()) {
        Transform* t = open.front();
        open.pop_front();
        int index = rig_->IndexOf(t->gameObject().name());
        // The first object met with a bone's name keeps it; later duplicates are ignored, though
        // their children are still searched.
        if (index >= 0 && !bones_[index]) {
            bones_[index] = t;
            ++found;
        }
        for (Transform* child : t->children()) open.push_back(child);
    }
}

void Animator::BuildSkeleton() {
    Rebind();
    if (!rig_) return;
    const auto& bones = rig_->bones();
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones_[i]) continue;
        // A parent listed before its child in the rig has been found or created by now; otherwise
        // the bone hangs directly under this object.
        Transform* parent = bones[i].parent >= 0 ? bones_[bones[i].parent].get() : &transform();
        if (!parent) parent = &transform();
        GameObject& bone = World::Current().CreateGameObject(bones[i].name, parent);
        bone.transform().SetLocalPosition(bones[i].rest.position);
        bone.transform().SetLocalRotation(bones[i].rest.rotation);
        bone.transform().SetLocalScale(bones[i].rest.scale);
        bones_[i] = &bone.transform();
    }
    ApplyToBones();
}

Transform* Animator::BoneTransform(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= bones_.size()) return nullptr;
    return bones_[index].get();
}

void Animator::ApplyToBones() {
    if (!bound_) Rebind();
    // Without a controller pose_ is empty, so nothing is written and the objects keep their last
    // transforms.
    std::size_t count = std::min(bones_.size(), pose_.size());
    for (std::size_t i = 0; i < count; ++i)
        if (Transform* bone = bones_[i].get())
            bone->SetLocalPose(pose_[i].position, pose_[i].rotation, pose_[i].scale);
}

}  // namespace engine
