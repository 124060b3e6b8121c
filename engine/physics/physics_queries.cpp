// Rays, swept shapes and overlap tests against the colliders of the world.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_entries.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_triangle_sweep.h"

namespace engine {

using namespace physics_detail;

namespace {

// Decides which colliders a query may hit. It is asked twice: MayAccept looks at a whole Bullet
// object before its shapes are tested, and Accepts then judges the one collider a hit resolves to.
// The second test is needed because a compound let through for one child can still be hit on
// another child that the mask leaves out.
struct QueryFilter {
    int layerMask;
    QueryTriggerInteraction triggers;

    bool Accepts(const ColliderEntry& entry) const {
        if (triggers == QueryTriggerInteraction::Ignore && entry.trigger) return false;
        return LayerMask(layerMask).Contains(entry.collider->gameObject().layer());
    }
    // A body's compound may hold children of several layers; it is tested when one of them
    // may be hit, so a probe starting inside its own figure skips that figure's shapes.
    bool MayAccept(const btBroadphaseProxy* proxy) const {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        auto* owner = object ? static_cast<const ObjectOwner*>(object->getUserPointer()) : nullptr;
        if (!owner) return false;
        if (owner->collider) return Accepts(*owner->collider);
        if (!owner->body) return false;
        const auto& children = owner->body->children;
        return std::any_of(children.begin(), children.end(),
                           [this](const ColliderEntry* child) { return child && Accepts(*child); });
    }
};

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A usable direction and reach, or false when the query cannot hit anything.
bool Prepare(const Vector3& origin, const Vector3& direction, float maxDistance, Vector3& unit,
             float& reach) {
    // Infinity is allowed as a distance and is cut down below, but NaN has to be named: `NaN <= 0`
    // is false and would slip through.
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance <= 0)
        return false;
    float length = glm::length(direction);
    // A direction this short cannot be normalised to anything meaningful, so zero vectors end
    // here.
    if (length < 1e-6f) return false;
    unit = direction / length;
    // An unbounded query gets a reach of 100000. Bullet reports hits as fractions of this reach,
    // so callers must multiply by `reach`, not by maxDistance.
    reach = std::min(maxDistance, Physics::kMaxQueryDistance);
    return true;
}

// For a compound Bullet puts the child's index in m_triangleIndex; for a lone mesh it is a real
// triangle number, which ResolveCollider ignores because the owner names the collider directly.
// Without info the answer is -1.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

// Keeps the nearest accepted ray hit. The returned fraction is what Bullet may go on clipping
// against, so a refused hit must hand back the old one; returning its own would hide a valid
// collider behind it.
struct ClosestRay final : btCollisionWorld::RayResultCallback {
    explicit ClosestRay(QueryFilter filter) : filter(filter) {
        // GJK keeps hits on curved shapes within a hair of the surface.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.MayAccept(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorld) override {
        ColliderEntry* entry =
            ResolveCollider(*result.m_collisionObject, ChildIndex(result.m_localShapeInfo));
        if (!entry || !filter.Accepts(*entry)) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        found = entry;
        normal = normalInWorld ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() *
                                     result.m_hitNormalLocal;
        return result.m_hitFraction;
    }
    QueryFilter filter;
    ColliderEntry* found = nullptr;
    btVector3 normal{0, 0, 0};
};

// The same for swept shapes, with the hit point kept as well since it does not lie on the path of
// the shape's centre.
struct ClosestSweep final : btCollisionWorld::ConvexResultCallback {
    explicit ClosestSweep(QueryFilter filter) : filter(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.MayAccept(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorld) override {
        // Shapes the sweep starts inside are not reported, as in common engines.
        if (result.m_hitFraction <= 0) return m_closestHitFraction;
        ColliderEntry* entry =
            ResolveCollider(*result.m_hitCollisionObject, ChildIndex(result.m_localShapeInfo));
        if (!entry || !filter.Accepts(*entry)) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        found = entry;
        // Bullet gives the sweep's hit point in world space despite the field's name, so it is
        // stored without conversion.
        point = result.m_hitPointLocal;
        normal = normalInWorld ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                     result.m_hitNormalLocal;
        return result.m_hitFraction;
    }
    QueryFilter filter;
    ColliderEntry* found = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
};

// Collects the colliders the probe touches. One collider can be added several times, once for each
// contact point, so the list has to be made unique afterwards.
struct Overlaps final : btCollisionWorld::ContactResultCallback {
    Overlaps(QueryFilter filter, const btCollisionObject& probe) : filter(filter), probe(probe) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.MayAccept(proxy); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int,
                             int firstIndex, const btCollisionObjectWrapper* second, int,
                             int secondIndex) override {
        // A positive distance is a gap between the surfaces; exactly zero still counts as
        // touching.
        if (point.getDistance() > 0) return 0;
        // Bullet may put the probe on either side of the pair, and the child index has to come
        // from the other side.
        bool probeFirst = first->getCollisionObject() == &probe;
        const btCollisionObject* other =
            probeFirst ? second->getCollisionObject() : first->getCollisionObject();
        ColliderEntry* entry = ResolveCollider(*other, probeFirst ? secondIndex : firstIndex);
        if (entry && filter.Accepts(*entry)) found.push_back(entry);
        return 0;
    }
    QueryFilter filter;
    const btCollisionObject& probe;
    std::vector<ColliderEntry*> found;
};

// A sphere swept through the broadphase: triangle meshes are met in closed form, triangle by
// triangle; every other shape through Bullet, as convexSweepTest would.
struct SphereSweep final : btBroadphaseRayCallback {
    // Sets up the fields a broadphase ray test reads. For a move of (0, 0, -5) the unit is (0, 0,
    // -1), the inverse is (BT_LARGE_FLOAT, BT_LARGE_FLOAT, -1), only the third sign is set and
    // m_lambda_max is 5. A zero component gets the large value in place of a division by zero, and
    // a zero move gives a length of 0.
    SphereSweep(const btSphereShape& sphere, const btVector3& from, const btVector3& to,
                ClosestSweep& result)
        : sphere(sphere), from(from), to(to), result(result) {
        btVector3 move = to - from;
        btVector3 unit = move.fuzzyZero() ? btVector3(0, 0, 0) : move.normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = unit[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / unit[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = unit.dot(move);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (result.m_closestHitFraction == 0) return false;
        auto* handle = const_cast<btBroadphaseProxy*>(proxy);
        // This also refuses proxies without an object or owner, so `object` can be used below
        // without a null test.
        if (!result.needsCollision(handle)) return true;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = object->getCollisionShape();
        btTransform fromPose(btQuaternion::getIdentity(), from),
            toPose(btQuaternion::getIdentity(), to);
        if (shape->isConcave())
            AgainstMesh(*object, static_cast<const btConcaveShape&>(*shape));
        else
            btCollisionWorld::objectQuerySingle(&sphere, fromPose, toPose, object, shape,
                                                object->getWorldTransform(), result, 0);
        return true;
    }

    // Receives the mesh's triangles in the mesh's own space. Every touch lowers `before`, which is
    // handed to the next triangle's test as its limit, so `touch` ends up holding the last one
    // accepted.
    struct Triangles final : btTriangleCallback {
        btVector3 from, move;
        btScalar radius = 0, before = 1;
        std::optional<SphereTouch> touch;
        int part = 0, index = 0;
        void processTriangle(btVector3* v, int partId, int triangleIndex) override {
            if (auto t = SweepSphereTriangle(from, move, radius, v, before)) {
                touch = t;
                before = t->fraction;
                part = partId;
                index = triangleIndex;
            }
        }
    };

    void AgainstMesh(const btCollisionObject& object, const btConcaveShape& mesh) {
        const btTransform& pose = object.getWorldTransform();
        btTransform inverse = pose.inverse();
        Triangles triangles;
        // The sweep is moved into the mesh's space rather than each triangle into the world's. The
        // pose only turns and shifts, so the radius and the fractions along the move mean the same
        // in both.
        triangles.from = inverse * from;
        triangles.move = inverse * to - triangles.from;
        triangles.radius = sphere.getRadius();
        // A touch as near as the best so far (two pieces of track meeting at a seam) goes to
        // the older collider, whatever order the broadphase offers them in.
        triangles.before = result.found ? std::nextafter(result.m_closestHitFraction, btScalar(2))
                                        : result.m_closestHitFraction;
        btVector3 reach(triangles.radius, triangles.radius, triangles.radius);
        // The box around the whole move, grown by the radius: from x = 0 to x = 10 with radius 1
        // it spans -1 to 11.
        btVector3 low = triangles.from, high = triangles.from;
        low.setMin(triangles.from + triangles.move);
        high.setMax(triangles.from + triangles.move);
        mesh.processAllTriangles(&triangles, low - reach, high + reach);
        if (!triangles.touch) return;
        // Only a tie gets past the raised limit above. If the best so far has id 7, a mesh with id
        // 3 at the same fraction replaces it, while one with id 9 is dropped.
        if (result.found && triangles.touch->fraction >= result.m_closestHitFraction) {
            ColliderEntry* entry = ResolveCollider(object, triangles.index);
            if (!entry || entry->id > result.found->id) return;
        }
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = triangles.part;
        info.m_triangleIndex = triangles.index;
        // Point and normal go back to world space first, which the `true` below promises. Passing
        // the hit through addSingleResult keeps the layer, trigger and starts-inside rules in one
        // place.
        btCollisionWorld::LocalConvexResult hit(
            &object, &info, pose.getBasis() * triangles.touch->normal,
            pose * triangles.touch->point, triangles.touch->fraction);
        result.addSingleResult(hit, true);
    }

    const btSphereShape& sphere;
    btVector3 from, to;
    ClosestSweep& result;
};

Vector3 Unit(const btVector3& v) {
    Vector3 out = ToEngine(v);
    float length = glm::length(out);
    return length > 1e-12f ? out / length : out;
}

// The closest sweep hit, if any, as the query's answer.
bool Report(const ClosestSweep& callback, float reach, RaycastHit* hit) {
    if (!callback.found) return false;
    if (hit) {
        hit->collider = callback.found->collider;
        // A fraction of 0.25 over a reach of 40 is a distance of 10.
        hit->distance = callback.m_closestHitFraction * reach;
        hit->point = ToEngine(callback.point);
        hit->normal = Unit(callback.normal);
    }
    return true;
}

}  // namespace

// Prepare comes first so that a hopeless query costs no flush; Flush then builds waiting
// colliders, so that the ray can meet them.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                           float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    Vector3 unit;
    float reach;
    if (!Prepare(origin, direction, maxDistance, unit, reach)) return false;
    Flush();
    ClosestRay callback({layerMask, triggers});
    dynamics_->rayTest(ToBullet(origin), ToBullet(origin + unit * reach), callback);
    if (!callback.found) return false;
    if (hit) {
        hit->collider = callback.found->collider;
        hit->distance = callback.m_closestHitFraction * reach;
        // The point is worked out along the ray, so it agrees with the reported distance.
        hit->point = origin + unit * hit->distance;
        hit->normal = Unit(callback.normal);
    }
    return true;
}

bool PhysicsWorld::Sweep(const btConvexShape& shape, const Vector3& origin,
                         const Quaternion& rotation, const Vector3& direction, RaycastHit* hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    Vector3 unit;
    float reach;
    if (!Prepare(origin, direction, maxDistance, unit, reach)) return false;
    Flush();
    ClosestSweep callback({layerMask, triggers});
    Quaternion turn = glm::normalize(rotation);
    dynamics_->convexSweepTest(&shape, ToBullet(origin, turn),
                               ToBullet(origin + unit * reach, turn), callback);
    return Report(callback, reach, hit);
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              RaycastHit* hit, float maxDistance, int layerMask,
                              QueryTriggerInteraction triggers) {
    // Written as a negation so that NaN is refused along with zero and negative radii.
    if (!(radius > 0) || !std::isfinite(radius)) return false;
    Vector3 unit;
    float reach;
    if (!Prepare(origin, direction, maxDistance, unit, reach)) return false;
    Flush();
    btSphereShape sphere(radius);
    ClosestSweep callback({layerMask, triggers});
    btVector3 from = ToBullet(origin), to = ToBullet(origin + unit * reach);
    SphereSweep sweep(sphere, from, to, callback);
    btVector3 extent(radius, radius, radius);
    // The extents grow the boxes by the radius; without them only objects crossed by the centre
    // line would be offered.
    dynamics_->getBroadphase()->rayTest(from, to, sweep, -extent, extent);
    return Report(callback, reach, hit);
}

bool PhysicsWorld::BoxCast(const Vector3& center, const Vector3& halfExtents,
                           const Vector3& direction, RaycastHit* hit, const Quaternion& orientation,
                           float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    Vector3 half = glm::abs(halfExtents);
    if (!Finite(half) || std::min({half.x, half.y, half.z}) <= 0) return false;
    btBoxShape box(ToBullet(half));
    // The margin stays within half of the smallest half extent: 0.05 gives 0.025, and from 0.08
    // upwards it is 0.04.
    box.setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
    return Sweep(box, center, orientation, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& position, float radius,
                                                   int layerMask,
                                                   QueryTriggerInteraction triggers) {
    if (!Finite(position) || !(radius > 0) || !std::isfinite(radius)) return {};
    Flush();
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(ToBullet(position, Quaternion(1, 0, 0, 0)));
    Overlaps callback({layerMask, triggers}, probe);
    dynamics_->contactTest(&probe, callback);
    // Sorting by id puts duplicates side by side, which std::unique needs: 5, 3, 5 becomes 3, 5, 5
    // and then 3, 5.
    std::sort(callback.found.begin(), callback.found.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->id < b->id; });
    callback.found.erase(std::unique(callback.found.begin(), callback.found.end()),
                         callback.found.end());
    std::vector<Collider*> out;
    out.reserve(callback.found.size());
    for (ColliderEntry* entry : callback.found) out.push_back(entry->collider);
    return out;
}

}  // namespace engine
