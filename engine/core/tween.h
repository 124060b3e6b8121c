#pragma once
// Tweens and sequences over game time (or real time on request), advanced once a frame.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    OutBounce,
};
enum class LoopType { Restart, Yoyo };

// Maps progress 0..1 through the curve.
float Evaluate(Ease ease, float t);

class TweenNode;
class TweenManager;

// A weak handle: every call on a finished or killed tween does nothing.
class Tween {
  public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenNode> node) : node_(std::move(node)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // True: independent of the time scale (real time).
    Tween& SetUpdate(bool independentUpdate);
    // -1 loops forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetLink(const Object& owner);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    void Kill(bool complete = false);
    bool IsActive() const;
    float Duration() const;

    std::shared_ptr<TweenNode> node() const { return node_.lock(); }

  protected:
    std::weak_ptr<TweenNode> node_;
};

class Sequence : public Tween {
  public:
    using Tween::Tween;
    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atPosition, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atPosition, std::function<void()> callback);
};

// Tween factories. Start values are read when the tween first plays.
Tween DOScale(Transform& target, const Vector3& to, float duration);
Tween DOScale(Transform& target, float to, float duration);
Tween DOMove(Transform& target, const Vector3& to, float duration);
Tween DOMoveX(Transform& target, float to, float duration);
Tween DOMoveY(Transform& target, float to, float duration);
Tween DOMoveZ(Transform& target, float to, float duration);
Tween DOLocalMove(Transform& target, const Vector3& to, float duration);
Tween DOLocalMoveX(Transform& target, float to, float duration);
Tween DOLocalMoveY(Transform& target, float to, float duration);
Tween DOLocalMoveZ(Transform& target, float to, float duration);
Tween DORotate(Transform& target, const Vector3& eulerDegrees, float duration);
Tween DORotateQuaternion(Transform& target, const Quaternion& to, float duration);
Tween DOLocalRotate(Transform& target, const Vector3& eulerDegrees, float duration);
Tween DOLocalRotateQuaternion(Transform& target, const Quaternion& to, float duration);
// Moves to `to` in `numJumps` arcs of height `jumpPower` above the straight line.
Tween DOJump(Transform& target, const Vector3& to, float jumpPower, int numJumps, float duration);
Tween DOLocalJump(Transform& target, const Vector3& to, float jumpPower, int numJumps,
                  float duration);
// A value from `from` to `to`; `onValue` receives each eased value.
Tween DOValue(float from, float to, float duration, std::function<void(float)> onValue);
// A tween with any target: `apply` receives eased progress 0..1, `capture` runs at first play.
Tween DOCustom(const Object* target, float duration, std::function<void()> capture,
               std::function<void(float)> apply);
Tween DOVirtualDelayedCall(float delay, std::function<void()> callback);
Sequence MakeSequence();
// Kills every tween of the target; completes them first when asked.
int KillTweens(const Object& target, bool complete = false);

class TweenManager {
  public:
    TweenManager() = default;
    ~TweenManager();
    void Add(std::shared_ptr<TweenNode> node);
    void Remove(const TweenNode* node);
    // Scaled and unscaled seconds of this frame.
    void Advance(float deltaTime, float unscaledDeltaTime);
    int KillTarget(const Object& target, bool complete);
    std::size_t count() const { return live_.size(); }

  private:
    std::vector<std::shared_ptr<TweenNode>> live_;
    bool advancing_ = false;
};

}  // namespace engine
