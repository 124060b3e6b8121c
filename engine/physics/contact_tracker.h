#pragma once
// Which pairs of colliders touch, step by step, and the enter and exit hooks that follow.
// Hooks are collected first and delivered after, each call checked against destroyed
// objects, so a hook may destroy or disable anything, the pair it is told about included.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"

namespace engine::physics_detail {

// A pair that touched in the last step, seen from its lower-numbered collider `a`. Both are in
// the simulation while the step's touches are handed over.
struct Touch {
    std::uint64_t idA = 0, idB = 0;  // idA < idB
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    bool entering = false;  // close enough to begin a contact
    Vector3 velocityA{0, 0, 0}, velocityB{0, 0, 0};
    Vector3 impulseOnA{0, 0, 0};
    std::vector<ContactPoint> contactsOnA;
};

class ContactTracker {
  public:
    // Takes the last step's touches, in any order and repeats merged, and delivers what
    // began and ended.
    void Update(std::vector<Touch> touches);
    // A collider leaves the simulation: its pairs end, each trigger pair with an exit for the
    // other side, and for its own side when `ownSideToo`. Delivered at once, or after the hook
    // that is running when one is.
    void Forget(std::uint64_t id, Collider& collider, bool ownSideToo);
    // Ends the collider's pairs without telling anyone; for a collider torn down unannounced.
    void Drop(std::uint64_t id);
    bool Touching(std::uint64_t idA, std::uint64_t idB) const;

  private:
    // Both colliders are in the simulation while their pair is kept.
    struct Pair {
        std::uint64_t idA, idB;
        bool trigger;
        Collider* a = nullptr;
        Collider* b = nullptr;
        auto operator<=>(const Pair& other) const {
            if (auto order = idA <=> other.idA; order != 0) return order;
            return idB <=> other.idB;
        }
        bool operator==(const Pair& other) const { return idA == other.idA && idB == other.idB; }
    };
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
    struct Event {
        Kind kind;
        std::uint64_t idA, idB;
        // Raw pointers stay valid until the end of the frame even for a destroyed collider;
        // an exit must still reach the survivor.
        Collider* a;
        Collider* b;
        Ref<Collider> refA, refB;
        bool toA = true, toB = true;
        Touch touch;                        // collision data
        bool toldA = false, toldB = false;  // delivery has begun on that side
    };

    static Event ExitOf(const Pair& pair);
    void Drain();
    void Deliver(Event& event);
    void DeliverToSide(const Event& event, Collider& self, Collider& other, bool selfIsA);

    std::vector<Pair> pairs_;  // sorted
    std::deque<Event> queue_;
    // Exits of pairs ended by the running hook; they go next, before older news.
    std::vector<Event> urgent_;
    Event* current_ = nullptr;
    bool delivering_ = false;
};

}  // namespace engine::physics_detail
