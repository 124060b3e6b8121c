/*
 * Re-parents objects, sets layers, delays actions and draws debug fans. Several entry points share
 * one worker: both SetLayer forms end in ApplyLayer, DoAfter starts Act as a coroutine on its
 * owner, and the disc and sight drawings are calls to DrawArcYaxis. The functions here keep no
 * state of their own between calls.
 */
#include "kova/handy.h"

#include <algorithm>

#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"

namespace KOVA {
namespace {

void ApplyLayer(engine::GameObject& object, int layer, bool includeChildren) {
    object.SetLayer(layer);
    if (!includeChildren) return;
    for (engine::Transform* child : object.transform().children())
        ApplyLayer(child->gameObject(), layer, true);
}

}  // namespace

void Handy::SetHorizontalSpinByVelocity(engine::Rigidbody& rgbd, float mult) {
    engine::Vector3 velocity = rgbd.velocity();
    rgbd.SetAngularVelocity({velocity.z * mult, rgbd.angularVelocity().y, velocity.x * mult});
}

void Handy::SetLayer(engine::GameObject& parent, std::string_view layerName, bool includeChildren) {
    int layer = engine::LayerMask::NameToLayer(layerName);
    // An unknown name stops here, before the first object changes, so the hierarchy is never left
    // half converted.
    if (layer < 0) {
        engine::Log::Error("Handy.SetLayer: there is no layer named \"" + std::string(layerName) +
                           "\"");
        return;
    }
    ApplyLayer(parent, layer, includeChildren);
}

void Handy::SetLayer(engine::GameObject& parent, int layer, bool includeChildren) {
    ApplyLayer(parent, layer, includeChildren);
}

engine::Transform& Handy::Duplicate_WithLocalVals(engine::Transform& sample,
                                                  engine::Transform* nuparent, bool isEmpty) {
    engine::GameObject& made = isEmpty ? engine::CreateGameObject(sample.gameObject().name())
                                       : engine::Instantiate(sample.gameObject());
    // Set in both cases, so the result carries the sample's exact name whichever branch made it.
    made.SetName(sample.gameObject().name());
    // The parent comes first so that the local values below are relative to nuparent. Scale is not
    // set here, so an empty object does not take over the sample's.
    made.transform().SetParent(nuparent, false);
    made.transform().SetLocalPosition(sample.localPosition());
    made.transform().SetLocalRotation(sample.localRotation());
    return made.transform();
}

void Handy::SetParent_WithSameLocals(engine::Transform& target, engine::Transform* nuparent) {
    // Read before the re-parenting, which may rewrite the local values. Writing them back places
    // the object in the new parent's frame.
    engine::Vector3 position = target.localPosition();
    engine::Quaternion rotation = target.localRotation();
    target.SetParent(nuparent);
    target.SetLocalPosition(position);
    target.SetLocalRotation(rotation);
}

void Handy::SetParentWithLocalsLikeAnother(engine::Transform& target, engine::Transform* nuparent,
                                           const engine::Transform& sample) {
    target.SetParent(nuparent);
    target.SetLocalPosition(sample.localPosition());
    target.SetLocalRotation(sample.localRotation());
}

void Handy::DoAfter(engine::Ref<engine::Component> owner, std::function<void()> act, float delay,
                    std::function<bool()> ShouldWait) {
    if (!owner || !owner->gameObject().activeInHierarchy()) return;
    owner->StartCoroutine(Act(std::move(act), delay, std::move(ShouldWait)));
}

// The parameters are taken by value so that the coroutine owns them; references could dangle once
// DoAfter has returned.
engine::Routine Handy::Act(std::function<void()> act, float delay,
                           std::function<bool()> ShouldWait) {
    // The delay starts only when the waiting ends: a condition that clears after 2 seconds with a
    // delay of 1 runs act after about 3. An empty ShouldWait goes straight to the delay.
    if (ShouldWait)
        while (ShouldWait()) co_await engine::NextFrame();
    co_await engine::WaitForSeconds(delay);
    if (act) act();
}

void Handy::DrawArcYaxis(const engine::Vector3& position, const engine::Vector3& direction,
                         float radius, float angle, int divisions,
                         const engine::DebugColor& borderColor,
                         const engine::DebugColor& fillColor) {
    if (!engine::DebugDraw::recording()) return;  // nobody would see it
    // At least one division is needed, since the yaw below is divided by this number.
    divisions = std::clamp(divisions, 1, 100);
    engine::DebugMesh fan;
    fan.color = fillColor;
    fan.vertices.push_back(position);
    for (int i = 0; i <= divisions; ++i) {
        // Spreads the rim evenly around direction: angle 90 with 2 divisions gives yaws of -45, 0
        // and 45.
        float yaw = angle * static_cast<float>(i) / static_cast<float>(divisions) - angle / 2;
        fan.vertices.push_back(position +
                               engine::EulerToQuaternion({0, yaw, 0}) * direction * radius);
    }
    for (int i = 0; i < divisions; ++i) {
        // Vertex 0 is the centre and the rim starts at 1. With 2 divisions the triangles are 0-1-2
        // and 0-2-3, which uses up the 3 rim points.
        fan.triangles.insert(fan.triangles.end(), {0, i + 1, i + 2});
        engine::DebugDraw::Line(fan.vertices[i + 1], fan.vertices[i + 2], borderColor);
    }
    fan.normals.assign(fan.vertices.size(), engine::Vector3(0, 1, 0));
    engine::DebugDraw::Mesh(std::move(fan));
}

void Handy::DrawDiscYaxis(const engine::Vector3& position, float radius, int divisions,
                          const engine::DebugColor& borderColor,
                          const engine::DebugColor& fillColor) {
    // At 360 degrees the first and last rim points coincide, at yaws -180 and 180, which closes
    // the circle.
    DrawArcYaxis(position, {0, 0, 1}, radius, 360, divisions, borderColor, fillColor);
}

void Handy::DrawSight(float angle, float range, int divisions,
                      const engine::Transform& thisTransform, const engine::DebugColor& color) {
    // The angle is the full opening: 60 reaches 30 degrees to each side of the forward axis.
    DrawArcYaxis(thisTransform.position(), thisTransform.forward(), range, angle, divisions,
                 engine::DebugColor(0), color);
}

}  // namespace KOVA
