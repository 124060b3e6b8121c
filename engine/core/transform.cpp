/*
 * Keeps only local pose values and works out world ones on request by walking up parent_, so
 * nothing cached can go stale when an ancestor moves. The world setters convert into the parent's
 * space and store the local result. Changes of pose or parent end in Written(), which counts the
 * write and, if watchers sit here or below, sends a notice down the subtree at most once per
 * round. That walk is steered by watchedBelow_, so linking and unlinking must carry a subtree's
 * count to and from its ancestors.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/misuse.h"
#include "engine/core/world.h"

namespace engine {
namespace {

constexpr float kDegrees = 57.29577951308232f;

// fmod keeps the sign, so -30 stays -30 and becomes 330. A tiny negative such as -0.00001 would
// come out just under 360; the last test turns it into 0.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    if (wrapped >= 359.9999f) wrapped = 0;
    return wrapped;
}

}  // namespace

Quaternion EulerToQuaternion(const Vector3& degrees) {
    // Most rotations turn about one axis: a zero angle is the identity, whose product is
    // exact, so skipping it gives the same bits for less work.
    Quaternion q(1, 0, 0, 0);
    // Each new factor goes on the right and so acts first on a vector. QuaternionToEuler takes the
    // matrix apart assuming this same order.
    if (degrees.y != 0) q = glm::angleAxis(glm::radians(degrees.y), Vector3(0, 1, 0));
    if (degrees.x != 0) q = q * glm::angleAxis(glm::radians(degrees.x), Vector3(1, 0, 0));
    if (degrees.z != 0) q = q * glm::angleAxis(glm::radians(degrees.z), Vector3(0, 0, 1));
    return glm::normalize(q);
}

Vector3 QuaternionToEuler(const Quaternion& rotation) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // For this order the element in row 1, column 2 is -sin(x). Rounding can push it slightly past
    // 1, where asin would give NaN, hence the clamp.
    float m12 = m[2][1];
    float x = std::asin(std::clamp(-m12, -1.0f, 1.0f));
    float y, z;
    // Beyond about 89.2 degrees of pitch, y and z turn about nearly the same axis and the usual
    // atan2 arguments shrink towards zero. The other branch fixes z at 0 and gives the whole turn
    // to y.
    if (std::abs(m12) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * kDegrees), Wrap360(y * kDegrees), Wrap360(z * kDegrees)};
}

// Builds a basis whose columns are right, up and forward; with up = +y, a forward of +z gives the
// identity. A forward too short to have a direction gives the identity too.
Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    float length = glm::length(forward);
    if (length < 1e-6f) return Quaternion(1, 0, 0, 0);
    Vector3 f = forward / length;
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight along `up`: any right angle will do; keep it stable.
        r = glm::cross(std::abs(f.y) < 0.99f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

// Takes over the pose only. Parent, children, watchers and write count start afresh, so the copy
// is in no hierarchy until it is attached.
Transform::Transform(const Transform& other)
    : Behaviour<Transform>(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform::~Transform() {
    // The list is emptied before the calls, so a watcher that calls RemoveWatcher from its notice
    // finds nothing and leaves the ancestors' counts alone.
    for (TransformWatcher* watcher : std::exchange(watchers_, {})) watcher->TransformGone();
}

void Transform::AddWatcher(TransformWatcher& watcher) {
    watchers_.push_back(&watcher);
    AddWatchedBelow(1);
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
    auto it = std::find(watchers_.begin(), watchers_.end(), &watcher);
    // An unknown watcher must not reach the count below, or the ancestors would count too few.
    if (it == watchers_.end()) return;
    watchers_.erase(it);
    AddWatchedBelow(-1);
}

void Transform::AddWatchedBelow(int count) {
    // A watcher new to these subtrees has not been told: their next write must tell.
    for (Transform* t = this; t; t = t->parent_) {
        // Rounds start at 1, so 0 means "not told yet".
        t->watchedBelow_ += count;
        t->toldInRound_ = 0;
    }
}

void Transform::TellWatchers() {
    // Marked before the calls, so a write to this transform from inside a notice does not start
    // the walk again.
    toldInRound_ = watchRound_;
    for (TransformWatcher* watcher : watchers_) watcher->TransformWritten();
    // Equal numbers mean that no watcher sits deeper. With a count of 3 and one watcher here, two
    // are below and the children must be visited.
    if (static_cast<std::size_t>(watchedBelow_) == watchers_.size()) return;
    for (Transform* child : children_)
        if (child->watchedBelow_ > 0 && child->toldInRound_ != watchRound_) child->TellWatchers();
}

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    // The transform's own rotation and scale play no part in where it stands; only its ancestors'
    // do.
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(const Vector3& position) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
    Written();
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
    // Both the input and the result are normalized, so repeated writes do not build up rounding
    // error.
    Quaternion world = glm::normalize(rotation);
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
    Written();
}

Vector3 Transform::lossyScale() const {
    // A plain product per axis that ignores rotation: a parent of (2,1,1) and a child of (3,1,1)
    // give (6,1,1) even if the child is turned.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    Vector3 local = localRotation_ * (localScale_ * point) + localPosition_;
    return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    // Undoes the chain from the root down, then this transform's offset, rotation and scale, the
    // reverse of TransformPoint.
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(point) : point;
    Vector3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    // An axis scaled to zero cannot be undone; its coordinate becomes 0 instead of infinity or
    // NaN.
    auto safe = [](float s) { return std::abs(s) < 1e-12f ? 0.0f : 1.0f / s; };
    return unrotated * Vector3(safe(localScale_.x), safe(localScale_.y), safe(localScale_.z));
}

Vector3 Transform::TransformDirection(const Vector3& direction) const {
    return rotation() * direction;
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return glm::inverse(rotation()) * direction;
}

void Transform::Rotate(const Vector3& degrees, bool world) {
    // On the left the turn is about the world's axes, on the right about the transform's own.
    Quaternion delta = EulerToQuaternion(degrees);
    if (world)
        SetRotation(delta * rotation());
    else
        SetLocalRotation(localRotation_ * delta);
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    Vector3 direction = target - position();
    // With the target at the transform's own position the rotation is kept; LookRotation would
    // reset it to the identity.
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(LookRotation(direction, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make every walk up parent_ endless, so the new parent's ancestors are checked
    // before anything changes.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) {
            ReportMisuse("SetParent would make " + gameObject().name() +
                         " a child of itself or of its own child");
            return;
        }
    // Read before Detach, which clears the parent these values depend on.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    Detach();
    Attach(parent);
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // A world scale of 6 under a parent scale of 2 needs a local 3. Where the parent's scale
        // is almost zero, the world value is stored as it is.
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1);
        auto divide = [](float a, float b) { return std::abs(b) < 1e-12f ? a : a / b; };
        SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)});
    }
    // The new parent may be active where the old one was not, or the reverse, so enable and
    // disable hooks can run before SetParent returns.
    GameObject& object = gameObject();
    if (!object.destroyed_ && !object.isTemplate_) object.world_->ApplyActivation(object);
}

void Transform::Detach() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Must come before parent_ is cleared: the old ancestors no longer hold this subtree's
    // watchers.
    if (watchedBelow_ > 0) parent_->AddWatchedBelow(-watchedBelow_);
    parent_ = nullptr;
    Written();
}

// Expects a detached transform, as it does not leave an old parent's list. The child becomes the
// last sibling; a null parent makes it a root.
void Transform::Attach(Transform* parent) {
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        if (watchedBelow_ > 0) parent_->AddWatchedBelow(watchedBelow_);
    }
    Written();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// For "a/b" each child named "a" is searched for "b", so a dead end under the first "a" still lets
// a second "a" answer.
Transform* Transform::Find(std::string_view name) const {
    auto slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(name.substr(slash + 1))) return found;
    }
    return nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index applies to the list without this transform: moving A to 1 in A, B, C gives B, A,
    // C. Negative values go first, too large ones last.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

}  // namespace engine
