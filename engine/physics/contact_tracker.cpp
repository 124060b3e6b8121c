/*
 * Compares the pairs touching in this step with those kept from the last and tells components what
 * began or ended. Update and Forget change `pairs_` first, then queue events, and Drain delivers
 * them one at a time; a hook that ends more pairs only adds to the waiting events. An enter is
 * checked against `pairs_` just before delivery, so one whose pair has ended is not told. `pairs_`
 * must stay sorted, lower id first within a pair, because lookups are binary searches.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/hook_call.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_detail {
namespace {

// The collider's object, and its rigid body's object when that is another one.
std::vector<Ref<GameObject>> Receivers(const Collider& collider) {
    std::vector<Ref<GameObject>> out{&collider.gameObject()};
    if (Rigidbody* body = collider.attachedRigidbody())
        if (&body->gameObject() != &collider.gameObject()) out.emplace_back(&body->gameObject());
    return out;
}

std::vector<Ref<Component>> ComponentsOf(const GameObject& object) {
    std::vector<Ref<Component>> out;
    // The transform is left out, as are components already destroyed but still listed.
    for (auto& component : object.components())
        if (!component->destroyed() && component.get() != &object.transform())
            out.emplace_back(component.get());
    return out;
}

// Asked right before each hook, since an earlier one may have destroyed or disabled the component;
// a destroyed one arrives here as null.
bool Ready(const Component* component) {
    return component && component->awakened() && component->isActiveAndEnabled();
}

}  // namespace

bool ContactTracker::Touching(std::uint64_t idA, std::uint64_t idB) const {
    // Pairs are stored lower id first, so a query for (7, 3) looks for (3, 7). The trigger flag in
    // the search key takes no part in the comparison.
    if (idA > idB) std::swap(idA, idB);
    return std::binary_search(pairs_.begin(), pairs_.end(), Pair{idA, idB, false});
}

void ContactTracker::Update(std::vector<Touch> touches) {
    // Sorting puts repeats next to each other for the merge below and leaves `next` in the order
    // that the binary search and set_difference need.
    std::sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) {
        return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
    });
    // One touch per pair: a pair may come from several manifolds (a body's compound parts).
    std::size_t kept = 0;
    // Compacts in place: (1,2), (1,2), (1,5), (2,3) merges the second into the first, moves the
    // others to slots 1 and 2, and ends with `kept` = 3. The velocities and trigger flag of a pair
    // are those of its first touch.
    for (std::size_t i = 0; i < touches.size(); ++i) {
        if (kept > 0 && touches[kept - 1].idA == touches[i].idA &&
            touches[kept - 1].idB == touches[i].idB) {
            Touch& into = touches[kept - 1];
            // One close part is enough to begin the pair, even when the others are only near.
            into.entering = into.entering || touches[i].entering;
            into.impulseOnA += touches[i].impulseOnA;
            into.contactsOnA.insert(into.contactsOnA.end(), touches[i].contactsOnA.begin(),
                                    touches[i].contactsOnA.end());
        } else if (kept != i) {
            touches[kept++] = std::move(touches[i]);
        } else {
            // Already in its slot; moving a touch onto itself could empty its contact list.
            ++kept;
        }
    }
    touches.resize(kept);
    std::vector<Pair> next;
    next.reserve(touches.size());
    std::vector<Event> enters;
    for (Touch& touch : touches) {
        Collider* a = touch.a;
        Collider* b = touch.b;
        Pair pair{touch.idA, touch.idB, touch.trigger, a, b};
        // A known pair stays without a new enter, whether or not this touch is close enough to
        // begin one. Only the ids are compared, so `next` takes over the fresh trigger flag and
        // pointers.
        if (std::binary_search(pairs_.begin(), pairs_.end(), pair)) {
            next.push_back(pair);
        } else if (touch.entering) {
            // Only a close enough touch begins a pair, so a contact hovering at the edge
            // does not flicker in and out.
            next.push_back(pair);
            Kind kind = touch.trigger ? Kind::TriggerEnter : Kind::CollisionEnter;
            enters.push_back(
                {kind, touch.idA, touch.idB, a, b, a, b, true, true, std::move(touch)});
        }
    }
    std::vector<Pair> ended;
    std::set_difference(pairs_.begin(), pairs_.end(), next.begin(), next.end(),
                        std::back_inserter(ended));
    // Must come before Drain: Deliver drops an enter whose pair is not in `pairs_`.
    pairs_ = std::move(next);
    // Exits are queued ahead of this step's enters. Solid pairs end silently, as there is no exit
    // event for collisions.
    for (const Pair& pair : ended)
        if (pair.trigger) queue_.push_back(ExitOf(pair));
    for (Event& event : enters) queue_.push_back(std::move(event));
    Drain();
}

void ContactTracker::Forget(std::uint64_t id, Collider& collider, bool ownSideToo) {
    std::vector<Pair> ended;
    // The pairs go before any hook runs, so Touching already says no when the other side is told.
    std::erase_if(pairs_, [&](const Pair& pair) {
        if (pair.idA != id && pair.idB != id) return false;
        ended.push_back(pair);
        return true;
    });
    for (const Pair& pair : ended) {
        // An enter still waiting in the queue is dropped with its exit: neither side heard.
        auto waiting = std::find_if(queue_.begin(), queue_.end(), [&](const Event& event) {
            // The event being delivered has left the queue, so it is not found here; the
            // `current_` check below covers it.
            return event.kind != Kind::TriggerExit && event.idA == pair.idA &&
                   event.idB == pair.idB;
        });
        if (waiting != queue_.end()) {
            queue_.erase(waiting);
            continue;
        }
        if (!pair.trigger) continue;
        // The leaving collider may be on either side of the pair, so its side decides which of the
        // `toA` and `toB` flags follows `ownSideToo`.
        bool leavingIsA = pair.idA == id;
        Event exit = ExitOf(pair);
        (leavingIsA ? exit.toA : exit.toB) = ownSideToo;
        (leavingIsA ? exit.a : exit.b) = &collider;
        // Ended while its enter is being told: only a side that heard the enter hears the exit.
        if (current_ && current_->kind == Kind::TriggerEnter && current_->idA == pair.idA &&
            current_->idB == pair.idB) {
            exit.toA = exit.toA && current_->toldA;
            exit.toB = exit.toB && current_->toldB;
        }
        (delivering_ ? urgent_.push_back(std::move(exit)) : queue_.push_back(std::move(exit)));
    }
    Drain();
}

ContactTracker::Event ContactTracker::ExitOf(const Pair& pair) {
    return {Kind::TriggerExit, pair.idA, pair.idB, pair.a, pair.b, pair.a, pair.b, true, true, {}};
}

void ContactTracker::Drop(std::uint64_t id) {
    // An enter being delivered at this moment is in neither list; with its pair gone, Deliver
    // skips the side not yet told.
    std::erase_if(pairs_, [&](const Pair& pair) { return pair.idA == id || pair.idB == id; });
    auto involved = [&](const Event& event) { return event.idA == id || event.idB == id; };
    std::erase_if(queue_, involved);
    std::erase_if(urgent_, involved);
}

void ContactTracker::Drain() {
    if (delivering_) return;  // the outer loop delivers it after the running hook
    delivering_ = true;
    while (!queue_.empty()) {
        // Taken out before delivery, because a hook may erase from the queue through Forget or
        // Drop while `current_` still points at this event.
        Event event = std::move(queue_.front());
        queue_.pop_front();
        current_ = &event;
        Deliver(event);
        current_ = nullptr;
        // With E2 and E3 waiting, a hook that ends pair 1 leaves X1 in `urgent_`, and the queue
        // becomes X1, E2, E3. The exit thus follows directly on the event whose hook caused it.
        queue_.insert(queue_.begin(), std::make_move_iterator(urgent_.begin()),
                      std::make_move_iterator(urgent_.end()));
        urgent_.clear();
    }
    delivering_ = false;
}

void ContactTracker::Deliver(Event& event) {
    bool exit = event.kind == Kind::TriggerExit;
    // An earlier hook may have ended the pair or destroyed a side since it was found.
    auto ended = [&] { return !event.refA || !event.refB || !Touching(event.idA, event.idB); };
    // Exits skip this check, since their pair has already left `pairs_`.
    if (!exit && ended()) return;
    // A side hears of it while its own collider lives; the other side may be gone already.
    if (event.toA && event.refA) {
        // Set before the hooks run, so that Forget, called from inside one, sees it. If A's hook
        // destroys B, A has heard the enter and may hear the exit, while B hears neither.
        event.toldA = true;
        DeliverToSide(event, *event.a, *event.b, true);
    }
    // Side A's hooks may just have ended the pair, in which case B never learns of it.
    if (!exit && ended()) return;
    if (event.toB && event.refB) {
        event.toldB = true;
        DeliverToSide(event, *event.b, *event.a, false);
    }
}

void ContactTracker::DeliverToSide(const Event& event, Collider& self, Collider& other,
                                   bool selfIsA) {
    const Ref<Collider>& otherRef = selfIsA ? event.refB : event.refA;
    // The list is complete before the first hook runs, so hooks that add or remove components do
    // not disturb the loops below.
    std::vector<Ref<Component>> receivers;
    for (const Ref<GameObject>& object : Receivers(self))
        if (object) {
            auto components = ComponentsOf(*object);
            receivers.insert(receivers.end(), components.begin(), components.end());
        }
    switch (event.kind) {
        case Kind::TriggerEnter:
            for (const Ref<Component>& ref : receivers) {
                // An enter stops as soon as the other collider is gone. The exit loop has no such
                // check, because a survivor must hear of it even then.
                if (!otherRef) return;
                Component* component = ref.get();
                if (Ready(component))
                    InvokeHook(*component, "OnTriggerEnter",
                               [&] { component->OnTriggerEnter(other); });
            }
            break;
        case Kind::TriggerExit:
            for (const Ref<Component>& ref : receivers) {
                Component* component = ref.get();
                if (Ready(component))
                    InvokeHook(*component, "OnTriggerExit",
                               [&] { component->OnTriggerExit(other); });
            }
            break;
        case Kind::CollisionEnter: {
            const Touch& touch = event.touch;
            std::vector<ContactPoint> contacts = touch.contactsOnA;
            Vector3 relative = touch.velocityA - touch.velocityB;
            Vector3 impulse = touch.impulseOnA;
            // The touch is stored as A sees it, so B gets it reversed: with velocities 5 and 2
            // along x, A receives 3 and B receives -3. Points and separations are the same for
            // both.
            if (!selfIsA) {
                for (ContactPoint& contact : contacts) contact.normal = -contact.normal;
                relative = -relative;
                impulse = -impulse;
            }
            Collision collision(Ref<Collider>(&self), otherRef, relative, impulse,
                                std::move(contacts));
            for (const Ref<Component>& ref : receivers) {
                if (!otherRef) return;
                Component* component = ref.get();
                if (Ready(component))
                    InvokeHook(*component, "OnCollisionEnter",
                               [&] { component->OnCollisionEnter(collision); });
            }
            break;
        }
    }
}

}  // namespace engine::physics_detail
