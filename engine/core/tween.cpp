/*
 * Animates values over time through a tree of nodes. A PropertyTween turns elapsed time into an
 * eased progress and applies it; a SequenceNode places tweens and callbacks on its own time line.
 * Launch registers new nodes with the current world's TweenManager, whose Advance moves the
 * top-level ones each frame, while nested ones are moved by their sequence. Tween and Sequence are
 * handles that change or kill a node. Flags on the node decide whether it still plays, and the
 * manager sweeps finished nodes after each pass.
 */
#include "engine/core/tween.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    using E = tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return E::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return E::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return E::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::InCubic:
            return E::cubicIn.run(t, 0.0f, 1.0f);
        case Ease::OutCubic:
            return E::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCubic:
            return E::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuart:
            return E::quarticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuart:
            return E::quarticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuart:
            return E::quarticInOut.run(t, 0.0f, 1.0f);
        case Ease::InSine:
            return E::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Ease::OutSine:
            return E::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine:
            return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
        case Ease::InExpo:
            // The start is pinned to exactly 0, as a bare curve 2^(10(t - 1)) would give about
            // 0.001 there; OutExpo pins its end at 1 for the same reason.
            return t <= 0 ? 0.0f : E::exponentialIn.run(t, 0.0f, 1.0f);
        case Ease::OutExpo:
            return t >= 1 ? 1.0f : E::exponentialOut.run(t, 0.0f, 1.0f);
        case Ease::OutBounce:
            return E::bounceOut.run(t, 0.0f, 1.0f);
    }
    return t;
}

// A playable span of time: a single tween or a sequence of them.
class TweenNode {
  public:
    virtual ~TweenNode() = default;

    // Length of one loop, without the delay.
    virtual float LoopDuration() const = 0;
    // Plays the loop up to `t` (0..LoopDuration), firing what it crosses.
    virtual void Goto(float t) = 0;
    virtual bool Targets(const Object& object) const {
        return hasTarget && target == object.handle();
    }

    // A node with neither target nor link lives until it is killed. Owners are held as handles, so
    // their death is noticed here without any call from them.
    bool Alive() const {
        if (killed) return false;
        if (hasTarget && !Object::IsAlive(target)) return false;
        if (hasLink && !Object::IsAlive(link)) return false;
        return true;
    }
    float TotalDuration() const {
        // The delay counts once, not per loop: delay 1, loop 2 and three loops make 7 seconds.
        // Negative loops never end.
        return loops < 0 ? INFINITY : delay + LoopDuration() * static_cast<float>(loops);
    }
    // Plays to `time` since the node's start (delay included).
    void PlayTo(float time) {
        // Nothing happens during the delay, not even the capture of start values, so a delayed
        // tween starts from wherever its target is by then.
        if (time < delay) return;
        float local = time - delay;
        float loop = LoopDuration();
        // A loop without length would divide by zero below; it goes straight to its end.
        if (loop <= 0) {
            Goto(loop);
        } else {
            float count = loops < 0 ? INFINITY : static_cast<float>(loops);
            // The cap keeps the exact end inside the last loop. With three loops of 2 s, local
            // time 6 gives floor(3) capped to index 2, then 6 - 4 = 2, the end of the third loop
            // and not the start of a fourth.
            float index = std::min(std::floor(local / loop), count - 1);
            float within = std::min(local - index * loop, loop);
            // Odd loops run in reverse, so a Yoyo tween with two loops finishes where it began.
            bool backwards = loopType == LoopType::Yoyo && static_cast<int>(index) % 2 == 1;
            Goto(backwards ? loop - within : within);
        }
        // Runs after the value is applied, so the callback sees the new state.
        if (onUpdate) onUpdate();
    }
    void Complete() {
        if (completed) return;
        // Set before the callback, which may come back here through Kill: onComplete runs at most
        // once.
        completed = true;
        if (onComplete) onComplete();
    }

    Handle target;
    bool hasTarget = false;
    Handle link;
    bool hasLink = false;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    bool realTime = false;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    std::function<void()> onComplete, onUpdate;
    // A nested node is driven by its sequence and skipped by the manager.
    bool killed = false, completed = false, nested = false;
    // Time since the start, delay included. The manager advances it for top-level nodes only;
    // nested ones get their time from the sequence.
    float elapsed = 0;
};

namespace {

// Reads the start value at the first Goto rather than at creation, so a tween later in a sequence
// starts from what the earlier ones left. The capture happens once, and later loops reuse it.
class PropertyTween final : public TweenNode {
  public:
    PropertyTween(float duration, std::function<void()> capture, std::function<void(float)> apply)
        : duration_(std::max(0.0f, duration)),
          capture_(std::move(capture)),
          apply_(std::move(apply)) {}
    float LoopDuration() const override { return duration_; }
    void Goto(float t) override {
        if (!captured_) {
            captured_ = true;
            if (capture_) capture_();
        }
        // Without a duration the first play jumps to the end value.
        float progress = duration_ > 0 ? t / duration_ : 1.0f;
        apply_(Evaluate(ease, progress));
    }

  private:
    float duration_;
    std::function<void()> capture_;
    std::function<void(float)> apply_;
    bool captured_ = false;
};

// Items are kept in the order they were added, not by start time. When one long frame crosses
// several, they play in that order.
class SequenceNode final : public TweenNode {
  public:
    struct Item {
        float at = 0;
        std::shared_ptr<TweenNode> tween;
        std::function<void()> callback;
        bool done = false;
    };

    float LoopDuration() const override { return duration_; }
    void Goto(float t) override {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            Item& item = items_[i];
            if (item.done || t < item.at) continue;
            if (item.callback) {
                // Marked before the call, so a callback that completes its own sequence does not
                // fire a second time.
                item.done = true;
                item.callback();
                continue;
            }
            if (!item.tween->Alive()) {
                item.done = true;  // its target went away: it ends without calling back
                continue;
            }
            // The item's total includes its own delay and loops: placed at 1 with delay 0.5 and
            // length 2, it ends at 3.5. Capping at the total lets a long frame land exactly on the
            // end value before Complete.
            float local = t - item.at;
            float total = item.tween->TotalDuration();
            item.tween->PlayTo(std::min(local, total));
            if (local >= total) {
                item.done = true;
                item.tween->Complete();
            }
        }
    }
    // A sequence has no target of its own when made; it matches through its items, nested
    // sequences included.
    bool Targets(const Object& object) const override {
        for (auto& item : items_)
            if (item.tween && item.tween->Targets(object)) return true;
        return false;
    }

    void Add(float at, std::shared_ptr<TweenNode> tween) {
        // The flag comes first because Remove does nothing during a pass; there the flag alone
        // keeps the manager from playing the tween as well.
        tween->nested = true;
        if (auto* world = World::TryCurrent()) world->tweens().Remove(tween.get());
        // The length is read once, here, so delay and loops should be set before the tween is
        // added.
        float end = at + tween->TotalDuration();
        lastStart_ = at;
        items_.push_back({at, std::move(tween), {}, false});
        // The end only moves outwards. A 2 s tween joined by a 3 s one gives both the same start
        // and a duration of 3, and the next Append starts at 3.
        duration_ = std::max(duration_, end);
    }
    // Leaves the last start alone, so a Join after a callback still lines up with the last tween.
    void AddCallback(float at, std::function<void()> callback) {
        items_.push_back({at, nullptr, std::move(callback), false});
        duration_ = std::max(duration_, at);
    }
    void Prepend(float seconds) {
        // Everything shifts by the same amount, the last start too, or a later Join would miss its
        // partner.
        for (auto& item : items_) item.at += seconds;
        duration_ += seconds;
        lastStart_ += seconds;
    }
    float duration() const { return duration_; }
    float lastStart() const { return lastStart_; }
    void Extend(float seconds) { duration_ += seconds; }

  private:
    std::vector<Item> items_;
    float duration_ = 0;
    float lastStart_ = 0;
};

// Gives a node its owners and registers it. The target is what KillTweens looks for; the link is
// the component running at the time, if there is one. The death of either ends the tween.
std::shared_ptr<TweenNode> Launch(std::shared_ptr<TweenNode> node, const Object* target) {
    if (target) {
        node->target = target->handle();
        node->hasTarget = true;
    }
    // Callbacks of a tween may use the component that made it: they die together.
    if (Handle owner = World::CurrentContext()) {
        node->link = owner;
        node->hasLink = true;
    }
    World::Current().tweens().Add(node);
    return node;
}

Tween Make(const Object* target, float duration, std::function<void()> capture,
           std::function<void(float)> apply) {
    return Tween(Launch(
        std::make_shared<PropertyTween>(duration, std::move(capture), std::move(apply)), target));
}

using Getter = Vector3 (*)(const Transform&);
using Setter = void (*)(Transform&, const Vector3&);

Tween VectorTween(Transform& target, Vector3 to, float duration, Getter get, Setter set,
                  int axis = -1) {
    // Shared because the capture writes it and the apply function reads it; two separate copies
    // would leave the start at its initial value.
    auto from = std::make_shared<Vector3>();
    // The raw pointer relies on the target handle given to Make: Alive is checked before each
    // play, so a dead transform ends the tween first.
    Transform* t = &target;
    return Make(
        &target, duration, [=] { *from = get(*t); },
        [=](float k) {
            // Read anew on each step, so a single-axis tween keeps what others do to the remaining
            // axes, and DOMoveX and DOMoveY can run together.
            Vector3 value = get(*t);
            Vector3 lerped = *from + (to - *from) * k;
            if (axis < 0)
                value = lerped;
            else
                value[axis] = lerped[axis];
            set(*t, value);
        });
}

Vector3 GetPosition(const Transform& t) {
    return t.position();
}
void SetPosition(Transform& t, const Vector3& v) {
    t.SetPosition(v);
}
Vector3 GetLocalPosition(const Transform& t) {
    return t.localPosition();
}
void SetLocalPosition(Transform& t, const Vector3& v) {
    t.SetLocalPosition(v);
}
Vector3 GetScale(const Transform& t) {
    return t.localScale();
}
void SetScale(Transform& t, const Vector3& v) {
    t.SetLocalScale(v);
}

Tween RotationTween(Transform& target, Quaternion to, float duration, bool local) {
    auto from = std::make_shared<Quaternion>();
    Transform* t = &target;
    return Make(
        &target, duration, [=] { *from = local ? t->localRotation() : t->rotation(); },
        [=](float k) {
            // Slerp takes the shorter way round: from 0 to 270 degrees about one axis it turns
            // back by 90.
            Quaternion value = glm::slerp(*from, to, k);
            if (local)
                t->SetLocalRotation(value);
            else
                t->SetRotation(value);
        });
}

Tween JumpTween(Transform& target, Vector3 to, float power, int jumps, float duration, bool local) {
    auto from = std::make_shared<Vector3>();
    Transform* t = &target;
    jumps = std::max(1, jumps);
    return Make(
        &target, duration, [=] { *from = local ? t->localPosition() : t->position(); },
        [=](float k) {
            Vector3 value = *from + (to - *from) * k;
            // Splits the progress into equal hops, with u running from 0 to 1 inside each. The
            // progress is already eased, so hops of equal width can differ in time.
            float phase = k * static_cast<float>(jumps);
            float u = phase - std::floor(phase);
            if (k >= 1) u = 0;
            // The parabola 4u(1 - u) peaks at 1 in mid-hop. With two jumps and power 3, k = 0.25
            // gives u = 0.5 and adds 3; at k = 0.5 the object is back on the straight line.
            value.y += power * 4 * u * (1 - u);
            if (local)
                t->SetLocalPosition(value);
            else
                t->SetPosition(value);
        });
}

// Null for an empty handle or a plain tween, which turns the Sequence builders below into no-ops.
SequenceNode* AsSequence(const std::shared_ptr<TweenNode>& node) {
    return dynamic_cast<SequenceNode*>(node.get());
}

}  // namespace

Tween& Tween::SetEase(Ease ease) {
    // Like the other setters, does nothing on an empty handle and still returns it, so chains keep
    // working.
    if (auto n = node()) n->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (auto n = node()) n->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetUpdate(bool independentUpdate) {
    // Only the manager reads this, so a tween inside a sequence follows the sequence's clock.
    if (auto n = node()) n->realTime = independentUpdate;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto n = node()) {
        // Zero loops count as one; a negative number repeats without end.
        n->loops = loops == 0 ? 1 : loops;
        n->loopType = type;
    }
    return *this;
}
Tween& Tween::SetLink(const Object& owner) {
    if (auto n = node()) {
        // Replaces the link to the component that Launch recorded.
        n->link = owner.handle();
        n->hasLink = true;
    }
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto n = node()) n->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto n = node()) n->onUpdate = std::move(callback);
    return *this;
}
void Tween::Kill(bool complete) {
    auto n = node();
    if (!n || n->killed) return;
    // Completing plays the rest at once, with the callbacks it crosses, and then onComplete. A
    // plain kill leaves the value where it is and calls nothing.
    if (complete && n->Alive()) {
        n->PlayTo(n->TotalDuration());
        n->Complete();
    }
    // Set after completing, because Alive refuses a killed node. The local pointer keeps the node
    // in existence through Remove.
    n->killed = true;
    if (auto* world = World::TryCurrent()) world->tweens().Remove(n.get());
}
bool Tween::IsActive() const {
    auto n = node();
    return n && n->Alive() && !n->completed;
}
float Tween::Duration() const {
    auto n = node();
    return n ? n->TotalDuration() : 0.0f;
}

Sequence& Sequence::Append(const Tween& tween) {
    auto n = node();
    auto t = tween.node();
    // Starts at the current end, which counts intervals and the longest joined tween.
    if (auto* s = AsSequence(n); s && t) s->Add(s->duration(), t);
    return *this;
}
Sequence& Sequence::Join(const Tween& tween) {
    auto n = node();
    auto t = tween.node();
    // Starts together with the tween added last, or at 0 in an empty sequence.
    if (auto* s = AsSequence(n); s && t) s->Add(s->lastStart(), t);
    return *this;
}
Sequence& Sequence::Insert(float atPosition, const Tween& tween) {
    auto n = node();
    auto t = tween.node();
    // Also becomes the start that a following Join uses.
    if (auto* s = AsSequence(n); s && t) s->Add(atPosition, t);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    // Adds no item, only moves the end: after a 1 s tween and a 0.5 s interval, the next Append
    // starts at 1.5.
    if (auto* s = AsSequence(node())) s->Extend(std::max(0.0f, seconds));
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* s = AsSequence(node())) s->Prepend(std::max(0.0f, seconds));
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* s = AsSequence(node())) s->AddCallback(s->duration(), std::move(callback));
    return *this;
}
Sequence& Sequence::InsertCallback(float atPosition, std::function<void()> callback) {
    if (auto* s = AsSequence(node())) s->AddCallback(atPosition, std::move(callback));
    return *this;
}

Tween DOScale(Transform& target, const Vector3& to, float duration) {
    return VectorTween(target, to, duration, GetScale, SetScale);
}
Tween DOScale(Transform& target, float to, float duration) {
    return DOScale(target, Vector3(to), duration);
}
Tween DOMove(Transform& target, const Vector3& to, float duration) {
    return VectorTween(target, to, duration, GetPosition, SetPosition);
}
Tween DOMoveX(Transform& target, float to, float duration) {
    // The zeros are placeholders: with an axis given, only that component is written.
    return VectorTween(target, {to, 0, 0}, duration, GetPosition, SetPosition, 0);
}
Tween DOMoveY(Transform& target, float to, float duration) {
    return VectorTween(target, {0, to, 0}, duration, GetPosition, SetPosition, 1);
}
Tween DOMoveZ(Transform& target, float to, float duration) {
    return VectorTween(target, {0, 0, to}, duration, GetPosition, SetPosition, 2);
}
Tween DOLocalMove(Transform& target, const Vector3& to, float duration) {
    return VectorTween(target, to, duration, GetLocalPosition, SetLocalPosition);
}
Tween DOLocalMoveX(Transform& target, float to, float duration) {
    return VectorTween(target, {to, 0, 0}, duration, GetLocalPosition, SetLocalPosition, 0);
}
Tween DOLocalMoveY(Transform& target, float to, float duration) {
    return VectorTween(target, {0, to, 0}, duration, GetLocalPosition, SetLocalPosition, 1);
}
Tween DOLocalMoveZ(Transform& target, float to, float duration) {
    return VectorTween(target, {0, 0, to}, duration, GetLocalPosition, SetLocalPosition, 2);
}
Tween DORotate(Transform& target, const Vector3& eulerDegrees, float duration) {
    return RotationTween(target, EulerToQuaternion(eulerDegrees), duration, false);
}
Tween DORotateQuaternion(Transform& target, const Quaternion& to, float duration) {
    return RotationTween(target, to, duration, false);
}
Tween DOLocalRotate(Transform& target, const Vector3& eulerDegrees, float duration) {
    return RotationTween(target, EulerToQuaternion(eulerDegrees), duration, true);
}
Tween DOLocalRotateQuaternion(Transform& target, const Quaternion& to, float duration) {
    return RotationTween(target, to, duration, true);
}
Tween DOJump(Transform& target, const Vector3& to, float jumpPower, int numJumps, float duration) {
    return JumpTween(target, to, jumpPower, numJumps, duration, false);
}
Tween DOLocalJump(Transform& target, const Vector3& to, float jumpPower, int numJumps,
                  float duration) {
    return JumpTween(target, to, jumpPower, numJumps, duration, true);
}
Tween DOValue(float from, float to, float duration, std::function<void(float)> onValue) {
    // Has no target to watch, so it stops early only through its link or a kill.
    return Make(nullptr, duration, nullptr,
                [=, onValue = std::move(onValue)](float k) { onValue(from + (to - from) * k); });
}
Tween DOCustom(const Object* target, float duration, std::function<void()> capture,
               std::function<void(float)> apply) {
    return Make(target, duration, std::move(capture), std::move(apply));
}
Tween DOVirtualDelayedCall(float delay, std::function<void()> callback) {
    // An empty tween of zero length: its total is just the delay, so onComplete fires in the first
    // pass that reaches it.
    Tween tween = Make(nullptr, 0, nullptr, [](float) {});
    tween.SetDelay(delay).OnComplete(std::move(callback));
    return tween;
}
Sequence MakeSequence() {
    // Already running when returned. An empty sequence has length zero and completes in its first
    // pass, so it should be filled before then.
    return Sequence(Launch(std::make_shared<SequenceNode>(), nullptr));
}
int KillTweens(const Object& target, bool complete) {
    return World::Current().tweens().KillTarget(target, complete);
}

TweenManager::~TweenManager() = default;

void TweenManager::Add(std::shared_ptr<TweenNode> node) {
    live_.push_back(std::move(node));
}

void TweenManager::Remove(const TweenNode* node) {
    // During a pass the node's flags already keep it out; it is swept after the pass.
    if (advancing_) return;
    std::erase_if(live_, [&](auto& live) { return live.get() == node; });
}

// Moves each top-level node by its chosen clock. Callbacks may start, kill or nest tweens
// meanwhile, so the list only grows during the pass and is swept at the end.
void TweenManager::Advance(float deltaTime, float unscaledDeltaTime) {
    advancing_ = true;
    // Fixed before the loop, so tweens started by callbacks wait for the next pass.
    std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, since an Add from a callback may reallocate the list; the copy also keeps the
        // node alive.
        std::shared_ptr<TweenNode> node = live_[i];
        if (node->nested || node->killed || node->completed) continue;
        if (!node->Alive()) {
            node->killed = true;
            continue;
        }
        node->elapsed += node->realTime ? unscaledDeltaTime : deltaTime;
        float total = node->TotalDuration();
        try {
            // Makes the link the current context, which lets tweens started by a callback take the
            // same owner in Launch.
            World::ContextScope scope(node->link);
            node->PlayTo(std::min(node->elapsed, total));
            // Checked again because a callback in PlayTo may have killed the node or destroyed its
            // target; onComplete is then left out.
            if (node->elapsed >= total && node->Alive()) node->Complete();
        } catch (const std::exception& error) {
            Log::Error(std::string("tween callback failed: ") + error.what());
            // A failing tween is dropped, so it does not repeat the error every frame, and the
            // others still play.
            node->killed = true;
        }
    }
    advancing_ = false;
    std::erase_if(live_,
                  [](auto& node) { return node->nested || node->killed || node->completed; });
}

int TweenManager::KillTarget(const Object& target, bool complete) {
    // An object's tweens are mostly on its transform: killing the object kills those too.
    const Object* transform = nullptr;
    if (auto* object = dynamic_cast<const GameObject*>(&target)) transform = &object->transform();
    int killed = 0;
    // Collected before any kill, because Kill changes the list and its callbacks may add to it.
    // Nested tweens are passed over: the sequence holding them matches instead and is killed as a
    // whole, including its items for other targets.
    std::vector<std::shared_ptr<TweenNode>> hits;
    for (auto& node : live_)
        if (!node->nested && !node->killed &&
            (node->Targets(target) || (transform && node->Targets(*transform))))
            hits.push_back(node);
    for (auto& node : hits) {
        Tween(node).Kill(complete);
        ++killed;
    }
    return killed;
}

}  // namespace engine
