#pragma once
// Position, rotation and scale in a parent's space; the hierarchy of objects.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace engine {

using Vector3 = glm::vec3;
using Quaternion = glm::quat;

// Euler angles in degrees, applied z, then x, then y.
Quaternion EulerToQuaternion(const Vector3& degrees);
// Angles in [0, 360) with x taken in [-90, 90] before wrapping.
Vector3 QuaternionToEuler(const Quaternion& rotation);
// Turns +z to `forward` with +y as close to `up` as it can be.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = {0, 1, 0});

// Told of every write to a transform's pose or parent, or to any transform above it, so a
// watcher keeps a list of what moved instead of comparing everything it follows. It must not
// change the hierarchy from the notice.
class TransformWatcher {
  public:
    virtual void TransformWritten() = 0;
    // The transform is being destroyed; the watcher is no longer registered.
    virtual void TransformGone() = 0;

  protected:
    ~TransformWatcher() = default;
};

class Transform final : public Behaviour<Transform> {
  public:
    Transform() = default;
    Transform(const Transform& other);
    ~Transform() override;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position) {
        localPosition_ = position;
        Written();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation) {
        localRotation_ = glm::normalize(rotation);
        Written();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale) {
        localScale_ = scale;
        Written();
    }
    // The three together, counted as one write.
    void SetLocalPose(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
        localPosition_ = position;
        localRotation_ = glm::normalize(rotation);
        localScale_ = scale;
        Written();
    }
    Vector3 localEulerAngles() const { return QuaternionToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) {
        localRotation_ = EulerToQuaternion(degrees);
        Written();
    }
    // Counts writes to the local pose and the parent: a watcher that saw the same count has
    // nothing to compare (a write of the same values still counts).
    std::uint32_t writeCount() const { return writes_; }
    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);
    // A watcher that has dealt with every notice so far calls this: until then a transform
    // already told is not told again, however often it is written.
    static void RearmWatchers() { ++watchRound_; }

    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const { return QuaternionToEuler(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerToQuaternion(degrees)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;

    void Translate(const Vector3& offset) { SetPosition(position() + offset); }
    // Rotates by Euler degrees about the local axes (or the world's when `world`).
    void Rotate(const Vector3& degrees, bool world = false);
    void LookAt(const Vector3& target, const Vector3& up = {0, 1, 0});

    Transform* parent() const { return parent_; }
    // Keeps the world pose by default; false keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    const std::vector<Transform*>& children() const { return children_; }

  private:
    friend class World;
    friend class GameObject;
    void Detach();
    void Attach(Transform* parent);
    void Written() {
        ++writes_;
        if (watchedBelow_ > 0 && toldInRound_ != watchRound_) TellWatchers();
    }
    void TellWatchers();
    void AddWatchedBelow(int count);

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint32_t writes_ = 0;
    std::vector<TransformWatcher*> watchers_;
    int watchedBelow_ = 0;  // watchers here and in the whole subtree
    // The whole subtree's watchers were told in this round.
    std::uint32_t toldInRound_ = 0;
    static inline std::uint32_t watchRound_ = 1;
};

}  // namespace engine
