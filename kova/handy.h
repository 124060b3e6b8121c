#pragma once
// The framework's toolbox: hierarchy, list, random and debug-drawing helpers.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/debug/debug_draw.h"

namespace engine {
class Rigidbody;
}

namespace KOVA {

class Handy {
  public:
    // A rolling spin that matches the body's horizontal motion.
    static void SetHorizontalSpinByVelocity(engine::Rigidbody& rgbd, float mult = 1);

    // With includeChildren, every descendant too, active or not.
    static void SetLayer(engine::GameObject& parent, std::string_view layerName,
                         bool includeChildren = true);
    static void SetLayer(engine::GameObject& parent, int layer, bool includeChildren = true);

    // An empty object or a copy of `sample`, named exactly like it, under `nuparent`, with
    // `sample`'s local position and rotation.
    static engine::Transform& Duplicate_WithLocalVals(engine::Transform& sample,
                                                      engine::Transform* nuparent, bool isEmpty);
    static void SetParent_WithSameLocals(engine::Transform& target, engine::Transform* nuparent);
    static void SetParentWithLocalsLikeAnother(engine::Transform& target,
                                               engine::Transform* nuparent,
                                               const engine::Transform& sample);

    // Shared result list, reused by every GetAllOfType call.
    static inline std::vector<engine::Component*> trlist;

    // Depth first, children in order; returns `trlist` itself.
    template <class T>
    static std::vector<engine::Component*>& GetAllOfType(engine::Transform& root,
                                                         bool getRoot = false) {
        trlist.clear();
        if (getRoot)
            if (T* own = root.gameObject().GetComponent<T>()) trlist.push_back(own);
        loadtransformList<T>(root);
        return trlist;
    }
    template <class T>
    static void loadtransformList(engine::Transform& root) {
        for (engine::Transform* child : root.children()) {
            if (T* found = child->gameObject().GetComponent<T>()) trlist.push_back(found);
            loadtransformList<T>(*child);
        }
    }

    // Runs `act` as a routine of `owner` after `ShouldWait` turns false and `delay` seconds
    // of game time; nothing when the owner is missing or inactive.
    static void DoAfter(engine::Ref<engine::Component> owner, std::function<void()> act,
                        float delay, std::function<bool()> ShouldWait = nullptr);
    static engine::Routine Act(std::function<void()> act, float delay,
                               std::function<bool()> ShouldWait);

    static float Deviate(float baseValue, float deviationFraction) {
        return baseValue * (1 + engine::Random::Range(-deviationFraction, deviationFraction));
    }
    static void LogOnce(std::string_view) {}

    // Debug drawing through engine::DebugDraw: a fan of `angle` degrees about the vertical
    // axis, centred on `direction`.
    static void DrawArcYaxis(const engine::Vector3& position, const engine::Vector3& direction,
                             float radius, float angle, int divisions,
                             const engine::DebugColor& borderColor,
                             const engine::DebugColor& fillColor);
    static void DrawDiscYaxis(const engine::Vector3& position, float radius, int divisions,
                              const engine::DebugColor& borderColor,
                              const engine::DebugColor& fillColor);
    static void DrawSight(float angle, float range, int divisions,
                          const engine::Transform& thisTransform, const engine::DebugColor& color);

    // The first component of type T (an interface serves) on an object that carries an active
    // script component, in the engine's order.
    template <class T>
    static T* GetFirstImplementationOfType() {
        for (engine::Component* component :
             engine::World::Current().FindObjectsOfType<engine::Component>()) {
            if (dynamic_cast<engine::Transform*>(component)) continue;
            if (T* found = component->gameObject().GetComponent<T>()) return found;
        }
        return nullptr;
    }

    template <class T>
    static void Resize(std::vector<T>* list, int newSize) {
        if (!list) return;
        list->resize(static_cast<std::size_t>(std::max(newSize, 0)));
    }

    // A uniformly random permutation.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        std::vector<int> indices(list.size());
        for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
        std::vector<T> shuffled;
        shuffled.reserve(list.size());
        for (std::size_t n = 0; n < list.size(); ++n) {
            int at = engine::Random::Range(0, static_cast<int>(indices.size()));
            shuffled.push_back(list[indices[at]]);
            indices.erase(indices.begin() + at);
        }
        for (std::size_t i = 0; i < list.size(); ++i) list[i] = std::move(shuffled[i]);
    }

    template <class T>
    static T SafeIndex(const std::vector<T>& list, int i) {
        if (i >= 0 && static_cast<std::size_t>(i) < list.size()) return list[i];
        engine::Log::Error("Index out of bounds! Default is returned");
        return T{};
    }
};

}  // namespace KOVA
