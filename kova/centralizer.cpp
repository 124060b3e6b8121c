/*
 * Runs callbacks for other components from one game object that is created on demand and survives
 * scene loads. Repeating actions sit in a dictionary under growing keys, delayed ones in a list
 * with their due time. Update runs the repeating pass first, so a delayed action queued there is
 * already examined in the same frame. Callbacks may add or remove entries while a pass runs, and
 * both passes are built around that.
 */
#include "kova/centralizer.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace KOVA {
namespace {

// A failing client must not stop the others; its message goes to the log.
template <class F>
bool RunGuarded(F&& call) {
    // A false result lets the repeating pass drop the action that failed.
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        engine::Log::Error(error.what());
    } catch (...) {
        engine::Log::Error("Centralizer: a callback failed with an unknown exception");
    }
    return false;
}

}  // namespace

engine::GameObject* Centralizer::UpdateableAction::go() {
    // Resolved from the owner on first use and then cached.
    if (!_go)
        if (auto* owner = mono.get()) _go = &owner->gameObject();
    return _go.get();
}

float Centralizer::Now(bool useRealTime) {
    return useRealTime ? engine::Time::unscaledTime() : engine::Time::time();
}

void Centralizer::Init() {
    if (instance) return;
    engine::GameObject& object = engine::CreateGameObject("Centralization Manager");
    instance = &object.AddComponent<Centralizer>();
}

void Centralizer::Awake() {
    engine::DontDestroyOnLoad(gameObject());
}

int Centralizer::Add_Update(engine::Ref<engine::Component> mono, Action act, float timeGap,
                            float initialGap) {
    if (!mono) {
        engine::Log::Error("Tried to add null mono behaviour on unified update manager!");
        return -1;
    }
    if (!act) {
        engine::Log::Error("Tried to add null action on unified update manager!");
        return -1;
    }
    Init();
    UpdateableAction entry;
    entry.mono = mono;
    entry.timeGap = timeGap;
    float now = engine::Time::time();
    if (initialGap > 0) {
        // Shifts the last run so that the first one falls initialGap from now: at time 10 with a
        // gap of 5 and an initial gap of 2, lastTime becomes 7 and the action is due at 12.
        entry.lastTime = now - timeGap + initialGap;
    } else {
        entry.lastTime = now;
        act();  // a failure here reaches the caller and nothing is registered
    }
    entry.act = std::move(act);
    Centralizer& manager = *instance;
    // Read only after act has run, since act may itself register actions and raise the counter.
    int key = manager.actCount;
    manager.updateableActionDictionary.emplace(key, std::move(entry));
    manager.actCount += 1;
    return key;
}

bool Centralizer::Remove_Update(int key) {
    if (!instance) return false;
    Centralizer& manager = *instance;
    auto it = manager.updateableActionDictionary.find(key);
    if (it == manager.updateableActionDictionary.end()) return false;
    if (manager.inUpdatePass_) {
        // The entry may be the one running now; it is dropped when the pass ends.
        if (std::find(manager.removedDuringPass_.begin(), manager.removedDuringPass_.end(), key) !=
            manager.removedDuringPass_.end())
            return false;
        manager.removedDuringPass_.push_back(key);
        return true;
    }
    manager.updateableActionDictionary.erase(it);
    return true;
}

void Centralizer::AddDelayed(DelayedAct delayed) {
    if (!delayed.act) {
        engine::Log::Error("Tried to add null action on delayed act manager!");
        return;
    }
    Init();
    instance->delayedActions.push_back(std::move(delayed));
}

void Centralizer::Add_DelayedMonoAct(engine::Ref<engine::Component> mono, Action act, float delay,
                                     bool useRealTime) {
    DelayedAct delayed;
    // Taken on the same clock that the delayed pass later compares it with.
    delayed.time = Now(useRealTime) + delay;
    delayed.act = std::move(act);
    delayed.useRealTime = useRealTime;
    delayed.needsMono = true;
    delayed.monoRef = mono;
    AddDelayed(std::move(delayed));
}

void Centralizer::Add_DelayedAct(Action act, float delay, bool useRealTime) {
    DelayedAct delayed;
    delayed.time = Now(useRealTime) + delay;
    delayed.act = std::move(act);
    delayed.useRealTime = useRealTime;
    AddDelayed(std::move(delayed));
}

void Centralizer::Update() {
    Update_UpdatableActions();
    Update_DelayedActions();
}

void Centralizer::Update_UpdatableActions() {
    trashList.clear();
    removedDuringPass_.clear();
    inUpdatePass_ = true;
    // Entries registered by a callback during the pass wait for the next one.
    const int endKey = actCount;
    const float now = engine::Time::time();  // the clocks stand still during a frame
    // Stopping at endKey relies on the dictionary being walked in key order.
    for (auto it = updateableActionDictionary.begin();
         it != updateableActionDictionary.end() && it->first < endKey; ++it) {
        const int key = it->first;
        UpdateableAction& entry = it->second;
        if (std::find(removedDuringPass_.begin(), removedDuringPass_.end(), key) !=
            removedDuringPass_.end())
            continue;
        engine::Component* owner = entry.mono.get();
        if (!owner) {
            trashList.push_back(key);
            continue;
        }
        engine::GameObject* object = entry.go();
        // A disabled or inactive owner only pauses its action. lastTime stays as it was, so an
        // action whose gap has run out meanwhile runs in the first pass after the owner is active
        // again.
        if (!owner->enabled() || !object || !object->activeInHierarchy()) continue;
        if (now < entry.lastTime + entry.timeGap) continue;
        // Counts from the actual run, so missed turns are not made up: with a gap of 1, a run at
        // 11.3 makes the next one due at 12.3.
        entry.lastTime = now;
        if (!RunGuarded(entry.act)) trashList.push_back(key);
    }
    inUpdatePass_ = false;
    // Erasing waits until the loop is over to keep its iterator valid. A key may be in both lists,
    // for instance when an action removes itself and then throws; the second erase finds nothing.
    for (int key : trashList) updateableActionDictionary.erase(key);
    for (int key : removedDuringPass_) updateableActionDictionary.erase(key);
    removedDuringPass_.clear();
}

void Centralizer::Update_DelayedActions() {
    // Walked by index: kept actions slide down over the removed ones (`removed` places),
    // and actions appended by a running action lie beyond `count` until the next pass.
    const std::size_t count = delayedActions.size();
    const float gameNow = Now(false), realNow = Now(true);
    std::size_t removed = 0;
    for (std::size_t i = 0; i < count; ++i) {
        DelayedAct& delayed = delayedActions[i];
        // An action whose owner is gone is removed without being run.
        bool ownerGone = delayed.needsMono && !delayed.monoRef;
        bool due = !ownerGone && (delayed.useRealTime ? realNow : gameNow) >= delayed.time;
        if (!ownerGone && !due) {
            if (removed > 0) delayedActions[i - removed] = std::move(delayed);
            continue;
        }
        // Moved out before the call, because the action may append to delayedActions, and a
        // reallocation would leave `delayed` dangling.
        Action act = std::move(delayed.act);
        ++removed;
        if (due) RunGuarded(act);
    }
    // With three actions of which only the first is due, the other two slide to places 0 and 1 and
    // place 2 is erased; anything appended meanwhile moves up behind them.
    if (removed > 0)
        delayedActions.erase(delayedActions.begin() + static_cast<std::ptrdiff_t>(count - removed),
                             delayedActions.begin() + static_cast<std::ptrdiff_t>(count));
}

}  // namespace KOVA
