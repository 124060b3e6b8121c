/*
 * Owns the game objects and drives them: it creates, clones, activates and destroys object trees,
 * calls the components' life-cycle hooks and runs the frame in a fixed order. A component passes
 * from Awaken into pendingStarts_, and after its Start into the sorted update lists. Destroy and
 * LoadScene only queue their work for EndOfFrame. Destroyed objects and components stay in the
 * graveyard lists until Collect has dropped the raw pointers to them. Hooks may change the world
 * while they run, so flags are checked again after them and many loops use an index or a copied
 * list.
 */
#include "engine/core/world.h"

#include <cxxabi.h>

#include <algorithm>
#include <cassert>
#include <exception>
#include <optional>
#include <utility>

#include "engine/audio/sound.h"
#include "engine/core/hook_call.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/core/tween.h"

namespace engine {
namespace {

// Worlds nest: the constructor puts itself here and remembers the one before, and the destructor
// puts that one back. They must therefore end in the reverse order of their creation.
World* currentWorld = nullptr;
// A stack, because a scope can open while another is still alive; the innermost one is the current
// context.
std::vector<Handle> contextStack;

// Creation sequence settles ties in execution order, so the order of hooks is the same from run to
// run.
bool Before(const Component* a, const Component* b) {
    if (a->executionOrder() != b->executionOrder())
        return a->executionOrder() < b->executionOrder();
    return a->creationSequence() < b->creationSequence();
}

// Lists a parent before its children. Code that works out activeInHierarchy_ in this order relies
// on the parent's flag being final by then.
void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) CollectTree(child->gameObject(), out);
}

}  // namespace

std::string ClassNameOf(const Component& component) {
    int status = 0;
    const char* mangled = typeid(component).name();
    // The demangled text is allocated with malloc and belongs to the caller, so it is copied into
    // the string before free. If demangling fails, the raw type name is returned.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}

World::ContextScope::ContextScope(Handle component) {
    contextStack.push_back(component);
}
World::ContextScope::~ContextScope() {
    contextStack.pop_back();
}
Handle World::CurrentContext() {
    return contextStack.empty() ? Handle{} : contextStack.back();
}

World::World()
    : routines_(std::make_unique<RoutineScheduler>()),
      tweens_(std::make_unique<TweenManager>()),
      previous_(currentWorld) {
    currentWorld = this;
    Time::Reset();
    Input::Reset();
}

World::~World() {
    // Everything goes, persistent objects too; their OnDestroy runs as at quitting.
    for (auto& object : objects_)
        if (object && !object->destroyed_ && !object->transform().parent()) DestroyTree(*object);
    // Routines and tweens go before the objects they may refer to. The previous world comes back
    // last, so destructors run by these lines still find this world as the current one.
    routines_.reset();
    tweens_.reset();
    graveyardObjects_.clear();
    graveyardComponents_.clear();
    objects_.clear();
    services_.clear();
    currentWorld = previous_;
}

World& World::Current() {
    // Code that may run without a world asks TryCurrent, which can return null.
    assert(currentWorld && "no engine world exists");
    return *currentWorld;
}

World* World::TryCurrent() {
    return currentWorld;
}

bool World::Findable(const GameObject* object, bool includeInactive) {
    // The null test covers slots emptied by DestroyTree and not yet closed up. Templates are not
    // found even when inactive objects are wanted.
    return object && !object->destroyed_ && !object->isTemplate_ &&
           (includeInactive || object->activeInHierarchy_);
}

// A snapshot that includes inactive objects and templates. An object destroyed after it was taken
// stays in memory until the next Collect, so check its flags before use.
std::vector<GameObject*> World::Objects() const {
    std::vector<GameObject*> out;
    for (auto& object : objects_)
        if (object && !object->destroyed_) out.push_back(object.get());
    return out;
}

GameObject& World::NewObject(std::string name, Transform* parent, bool isTemplate) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& created = *object;
    // Must match the slot the object gets below, as DestroyTree finds the owning pointer through
    // it.
    created.worldIndex_ = objects_.size();
    // Anything created under a template is part of that template, and so is never active.
    created.isTemplate_ = isTemplate || (parent && parent->gameObject().isTemplate_);
    created.scene_ = parent ? parent->gameObject().scene_ : activeScene_;
    objects_.push_back(std::move(object));
    auto transform = std::make_unique<Transform>();
    created.transform_ = transform.get();
    transform->owner_ = &created;
    transform->sequence_ = nextSequence_++;
    // A transform gets no Awake: it is marked as done here, and AwakenAll passes over it.
    transform->awakened_ = true;
    created.components_.push_back(std::move(transform));
    Link(*created.transform_, parent);
    created.activeInHierarchy_ = !created.isTemplate_ && created.activeSelf_ &&
                                 (!parent || parent->gameObject().activeInHierarchy_);
    return created;
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    GameObject& created = NewObject(std::move(name), parent, false);
    // While a scene is being built the object is only noted down, and LoadSceneNow awakens its
    // components later. Activation listeners still hear of it at once.
    if (deferAwake_) deferredObjects_.push_back(&created);
    if (created.activeInHierarchy_) Notify(created, true);
    return created;
}

GameObject& World::CreateTemplate(std::string name) {
    return NewObject(std::move(name), nullptr, true);
}

GameObject& World::CloneTree(const GameObject& source, Transform* parent) {
    // Made inactive and without a parent, so no hook can run on a half-built copy. InstantiateTree
    // works out the real activation state at the end.
    GameObject& copy = NewObject(source.name_, nullptr, false);
    copy.tag_ = source.tag_;
    copy.layer_ = source.layer_;
    copy.activeSelf_ = source.activeSelf_;
    copy.activeInHierarchy_ = false;
    // Needs a CloneContext opened by the caller. Each source is paired with its copy here, and
    // Resolve runs only when the whole tree has been paired.
    CloneContext::Current()->Map(source, copy);
    Transform& t = copy.transform();
    t.localPosition_ = source.transform_->localPosition_;
    t.localRotation_ = source.transform_->localRotation_;
    t.localScale_ = source.transform_->localScale_;
    t.Written();
    CloneContext::Current()->Map(*source.transform_, t);
    Link(t, parent);
    for (auto& component : source.components_) {
        // NewObject has already made the copy's transform, and its pose was copied above.
        if (component.get() == source.transform_ || component->destroyed_) continue;
        auto cloned = component->Clone();
        CloneContext::Current()->Map(*component, *cloned);
        cloned->owner_ = &copy;
        // The copy begins its own life: with awakened_ or started_ left set it would miss its
        // Awake or Start.
        cloned->awakened_ = cloned->started_ = cloned->startQueued_ = false;
        cloned->enableNotified_ = false;
        cloned->destroyed_ = false;
        const Component& made = *cloned;
        cloned->executionOrder_ = ExecutionOrder::Of(typeid(made));
        cloned->sequence_ = nextSequence_++;
        copy.components_.push_back(std::move(cloned));
    }
    // Children are attached in the source's order, so sibling indices match.
    for (Transform* child : source.transform_->children()) CloneTree(child->gameObject(), &t);
    return copy;
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent,
                               bool worldPositionStays) {
    // Left empty, the copy keeps the original's local values under the new parent; filled, it
    // stands at the original's world position and rotation.
    std::optional<std::pair<Vector3, Quaternion>> pose;
    if (worldPositionStays)
        pose.emplace(original.transform_->position(), original.transform_->rotation());
    return InstantiateTree(original, parent, pose);
}

GameObject& World::Instantiate(const GameObject& original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
    return InstantiateTree(original, parent, std::make_pair(position, rotation));
}

GameObject& World::InstantiateTree(const GameObject& original, Transform* parent,
                                   std::optional<std::pair<Vector3, Quaternion>> pose) {
    GameObject* copy;
    {
        // The context ends with this block, before any hook runs, because an Awake may instantiate
        // something itself.
        CloneContext context;
        // Cloned without a parent and linked afterwards: if the parent lies inside the original,
        // the tree being walked does not grow meanwhile.
        copy = &CloneTree(original, nullptr);
        context.Resolve();
    }
    // A copy of a live object "Coin" is called "Coin(Clone)", while a copy of a template keeps the
    // plain name. Only the root is renamed.
    if (!original.isTemplate_) copy->name_ += "(Clone)";
    Link(*copy->transform_, parent);
    // The pose is set before the creation hooks, which may read it.
    if (pose) {
        copy->transform_->SetPosition(pose->first);
        copy->transform_->SetRotation(pose->second);
    }
    std::vector<GameObject*> tree;
    CollectTree(*copy, tree);
    // Under an inactive parent, which includes any template, the whole copy stays inactive and its
    // hooks wait.
    for (GameObject* object : tree) {
        Transform* up = object->transform_->parent();
        bool above = !up || up->gameObject().activeInHierarchy_;
        object->activeInHierarchy_ = object->activeSelf_ && above && !object->isTemplate_;
        object->scene_ = parent ? parent->gameObject().scene_ : activeScene_;
    }
    if (deferAwake_)
        deferredObjects_.insert(deferredObjects_.end(), tree.begin(), tree.end());
    else
        AwakenAll(tree, false);
    // Checked again, since an Awake may have deactivated or destroyed members of the tree.
    for (GameObject* object : tree)
        if (object->activeInHierarchy_ && !object->destroyed_) Notify(*object, true);
    return *copy;
}

void World::Link(Transform& child, Transform* parent) {
    child.Detach();
    child.Attach(parent);
}

void World::AwakenAll(std::vector<GameObject*>& objects, bool byExecutionOrder) {
    // Components are gathered before the first hook runs, because an Awake may add components and
    // so move the vectors being read.
    std::vector<Component*> components;
    for (GameObject* object : objects)
        if (object->activeInHierarchy_ && !object->destroyed_ && !Deferred(*object))
            for (auto& component : object->components_)
                if (component.get() != object->transform_) components.push_back(component.get());
    // Scene loading sorts across all the objects it built; the other callers keep tree order.
    if (byExecutionOrder) std::stable_sort(components.begin(), components.end(), Before);
    std::vector<Handle> handles;
    for (Component* component : components) handles.push_back(component->handle());
    // An earlier Awake may have destroyed a later entry; its handle tells.
    for (std::size_t i = 0; i < components.size(); ++i)
        if (Object::IsAlive(handles[i])) Awaken(*components[i]);
}

bool World::Deferred(const GameObject& object) const {
    return deferAwake_ && std::find(deferredObjects_.begin(), deferredObjects_.end(), &object) !=
                              deferredObjects_.end();
}

// May be called repeatedly: Awake runs once, OnEnable once per enabling, and Start is queued once.
// Flags are set before their hooks, so a nested call does not repeat them. A disabled component
// still gets Awake, but OnEnable and Start wait until it is enabled.
void World::Awaken(Component& component) {
    GameObject& owner = *component.owner_;
    if (component.destroyed_ || !owner.activeInHierarchy_) return;
    if (!component.awakened_) {
        component.awakened_ = true;
        InvokeHook(component, "Awake", [&] { component.Awake(); });
    }
    // Awake can destroy the component or deactivate its object.
    if (component.destroyed_ || !owner.activeInHierarchy_) return;
    if (component.enabled_ && !component.enableNotified_) {
        component.enableNotified_ = true;
        InvokeHook(component, "OnEnable", [&] { component.OnEnable(); });
    }
    if (component.enabled_ && !component.started_ && !component.startQueued_ &&
        !component.destroyed_) {
        component.startQueued_ = true;
        pendingStarts_.push_back(&component);
    }
}

void World::Disable(Component& component) {
    // Pairs OnDisable with an earlier OnEnable, so callers may pass any component, even one that
    // was never enabled or is already disabled.
    if (!component.enableNotified_) return;
    component.enableNotified_ = false;
    InvokeHook(component, "OnDisable", [&] { component.OnDisable(); });
}

void World::OnAttached(Component& component) {
    // Set before Awaken, which may queue the component for Start, where both values decide its
    // place.
    component.executionOrder_ = ExecutionOrder::Of(typeid(component));
    component.sequence_ = nextSequence_++;
    GameObject& owner = *component.owner_;
    // Objects being built wait for the whole scene; objects already live create at once.
    if (owner.activeInHierarchy_ && !Deferred(owner)) Awaken(component);
}

void World::OnEnabledChanged(Component& component) {
    GameObject& owner = *component.owner_;
    // Nothing to run yet: Awaken reads enabled_ when the object becomes active.
    if (!owner.activeInHierarchy_ || !component.awakened_) return;
    if (component.enabled_)
        Awaken(component);
    else
        Disable(component);
}

void World::ApplyActivation(GameObject& root) {
    // Work out the new state of the whole subtree first, then run the hooks.
    std::vector<GameObject*> changed;
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* object : tree) {
        Transform* up = object->transform_->parent();
        // The parent's flag already holds its new value if it is part of this tree.
        bool above = !up || up->gameObject().activeInHierarchy_;
        bool now = object->activeSelf_ && above && !object->isTemplate_;
        if (now != object->activeInHierarchy_) {
            object->activeInHierarchy_ = now;
            changed.push_back(object);
        }
    }
    // Toggling an object below an inactive parent changes nothing effective, so no hook or
    // listener runs.
    if (changed.empty()) return;
    // The topmost changed object gives the direction for the whole set.
    bool activating = changed.front()->activeInHierarchy_;
    if (activating) {
        AwakenAll(changed, false);
    } else {
        for (GameObject* object : changed)
            for (auto& component : object->components_) {
                if (component.get() == object->transform_) continue;
                // Deactivating an object stops its components' routines; disabling a single
                // component through OnEnabledChanged does not.
                routines_->StopOwnedBy(component.get());
                Disable(*component);
            }
    }
    for (GameObject* object : changed) Notify(*object, activating);
}

void World::RunPendingStarts() {
    // A Start may create further components. They form the next batch and are started in this same
    // call.
    while (!pendingStarts_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStarts_);
        std::stable_sort(batch.begin(), batch.end(), Before);
        for (Component* component : batch) {
            // Cleared before the checks, so a component passed over here can be queued again by
            // Awaken.
            component->startQueued_ = false;
            if (component->destroyed_ || component->started_) continue;
            // A component disabled before its first frame starts when it is enabled again.
            if (!component->enabled_ || !component->owner_->activeInHierarchy_) continue;
            component->started_ = true;
            InvokeHook(*component, "Start", [&] { component->Start(); });
            // Listed only after Start, so no update hook runs before it.
            if (!component->destroyed_) Register(*component);
        }
    }
}

void World::OrderedList::Insert(Component* component) {
    // Needs a sorted list and keeps it sorted, so passes need no sort of their own.
    auto at = std::upper_bound(items.begin(), items.end(), component, Before);
    items.insert(at, component);
}

void World::Register(Component& component) {
    // Suspended before its Start: ResumeUpdates lists it.
    if (component.updatesSuspended_) return;
    std::uint32_t hooks = component.Hooks();
    for (std::uint32_t hook : {kHookUpdate, kHookLateUpdate, kHookFixedUpdate})
        if (hooks & hook) {
            ListOf(hook).Insert(&component);
            // Records which lists hold the component; OnUpdatesResumed uses it to avoid a second
            // entry.
            component.listedIn_ |= hook;
        }
}

World::OrderedList& World::ListOf(std::uint32_t hook) {
    return hook == kHookUpdate ? updaters_ : hook == kHookLateUpdate ? lateUpdaters_ : fixedUpdaters_;
}

void World::OnUpdatesResumed(Component& component) {
    // Not started yet: its Start lists it.
    if (!component.started_) return;
    // A component resumed before DropSuspendedUpdaters ran is still in its lists. If it has Update
    // and LateUpdate and both bits are set, nothing is missing and nothing is inserted.
    std::uint32_t missing = component.Hooks() & ~component.listedIn_;
    for (std::uint32_t hook : {kHookUpdate, kHookLateUpdate, kHookFixedUpdate}) {
        if (!(missing & hook)) continue;
        // Inserting into the list being walked would shift the entries under the index, so
        // RunHooks adds these after its pass.
        if (hook == runningPass_) {
            resumedInPass_.push_back(&component);
            continue;
        }
        ListOf(hook).Insert(&component);
        component.listedIn_ |= hook;
    }
}

void World::DropSuspendedUpdaters() {
    if (!suspendedListed_) return;
    suspendedListed_ = false;
    for (std::uint32_t hook : {kHookUpdate, kHookLateUpdate, kHookFixedUpdate})
        std::erase_if(ListOf(hook).items, [hook](Component* component) {
            if (!component->updatesSuspended_) return false;
            // The bit must go together with the entry, or a later resume would take the component
            // for listed and it would get no more updates.
            component->listedIn_ &= ~hook;
            return true;
        });
}

void World::RunHooks(OrderedList& list, std::uint32_t hook) {
    // Lists only grow in RunPendingStarts, so the size is fixed during the pass.
    const std::size_t count = list.items.size();
    runningPass_ = hook;
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list.items[i];
        // Destroyed components stay in the list until Collect, and disabled ones keep their place
        // for when they are enabled again, so both are passed over here.
        if (component->destroyed_ || !component->enabled_ || !component->owner_->activeInHierarchy_)
            continue;
        if (component->updatesSuspended_) continue;
        switch (hook) {
            case kHookUpdate:
                InvokeHook(*component, "Update", [&] { component->Update(); });
                break;
            case kHookLateUpdate:
                InvokeHook(*component, "LateUpdate", [&] { component->LateUpdate(); });
                break;
            case kHookFixedUpdate:
                InvokeHook(*component, "FixedUpdate", [&] { component->FixedUpdate(); });
                break;
        }
    }
    runningPass_ = 0;
    // With runningPass_ back at 0 the insertion goes through. A component resumed twice in the
    // pass is inserted once, as the first insertion sets its bit. Its next call comes with the
    // next pass.
    for (Component* component : std::exchange(resumedInPass_, {}))
        if (!component->destroyed_ && !component->updatesSuspended_) OnUpdatesResumed(*component);
}

void World::Destroy(GameObject& object) {
    if (object.destroyPending_ || object.destroyed_) return;
    object.destroyPending_ = true;
    // A handle rather than a pointer, because the object may be destroyed at once by other code
    // before the queue is handled. Until then it stays active and keeps getting its hooks.
    pendingDestroys_.push_back(object.handle());
}

void World::Destroy(Component& component) {
    if (component.destroyed_) return;
    if (&component == component.owner_->transform_) {
        Log::Error("a Transform cannot be destroyed on its own; destroy its object");
        return;
    }
    pendingDestroys_.push_back(component.handle());
}

// The hooks run before this returns, but the memory is kept until Collect, so pointers held
// further up the call stack still point at an object.
void World::DestroyImmediate(GameObject& object) {
    if (!object.destroyed_) DestroyTree(object);
}

void World::DestroyImmediate(Component& component) {
    if (component.destroyed_) return;
    if (&component == component.owner_->transform_) {
        Log::Error("a Transform cannot be destroyed on its own; destroy its object");
        return;
    }
    DestroyOne(component);
}

void World::DestroyOne(Component& component) {
    GameObject& owner = *component.owner_;
    routines_->StopOwnedBy(&component);
    if (owner.activeInHierarchy_) Disable(component);
    // A component that was never awakened gets no OnDestroy.
    if (component.awakened_ && !component.destroyed_)
        InvokeHook(component, "OnDestroy", [&] { component.OnDestroy(); });
    // Its own OnDestroy may have destroyed the component already; a second round must not move it
    // to the graveyard again.
    if (component.destroyed_) return;
    component.destroyed_ = true;
    component.Unregister();
    auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                           [&](auto& held) { return held.get() == &component; });
    if (it != owner.components_.end()) {
        // Moved rather than freed: update lists, the pending starts and running loops may still
        // hold its raw pointer.
        graveyardComponents_.push_back(std::move(*it));
        owner.components_.erase(it);
    }
    graveyardDirty_ = true;
}

void World::DestroyTree(GameObject& root) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    // Makes later Destroy calls on these objects do nothing, including those from the hooks below.
    for (GameObject* object : tree) object->destroyPending_ = true;
    // OnDisable for everything live first, then OnDestroy, as objects may look at each other.
    for (GameObject* object : tree) {
        for (auto& component : object->components_) {
            if (component.get() == object->transform_) continue;
            routines_->StopOwnedBy(component.get());
            if (object->activeInHierarchy_) Disable(*component);
        }
    }
    for (GameObject* object : tree)
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component& component = *object->components_[i];
            if (&component == object->transform_ || component.destroyed_) continue;
            if (component.awakened_)
                InvokeHook(component, "OnDestroy", [&] { component.OnDestroy(); });
        }
    // Children stay linked to each other; only the root leaves its parent.
    bool wasActive = root.activeInHierarchy_;
    if (root.transform_->parent()) root.transform_->Detach();
    for (GameObject* object : tree) {
        // A hook may have destroyed part of the tree already.
        if (object->destroyed_) continue;
        if (wasActive && object->activeInHierarchy_) Notify(*object, false);
        object->destroyed_ = true;
        object->activeInHierarchy_ = false;
        for (auto& component : object->components_) {
            component->destroyed_ = true;
            component->Unregister();
        }
        object->Unregister();
        // The slot is left empty instead of erased, so the other objects' worldIndex_ and any loop
        // over objects_ by index stay valid.
        auto& slot = objects_[object->worldIndex_];
        if (slot.get() == object) graveyardObjects_.push_back(std::move(slot));
    }
    graveyardDirty_ = true;
}

void World::DontDestroyOnLoad(GameObject& object) {
    // Works on the whole tree from its root, since scenes are unloaded by root. Scene -1 is the
    // mark LoadSceneNow spares, and objects created under such a parent inherit it.
    Transform& root = object.transform_->root();
    std::vector<GameObject*> tree;
    CollectTree(root.gameObject(), tree);
    for (GameObject* member : tree) member->scene_ = -1;
}

// Returns the earliest created match among active objects.
GameObject* World::Find(std::string_view name) const {
    for (auto& object : objects_)
        if (Findable(object.get(), false) && object->name_ == name) return object.get();
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (auto& object : objects_)
        if (Findable(object.get(), false) && object->tag_ == tag) return object.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& object : objects_)
        if (Findable(object.get(), false) && object->tag_ == tag) out.push_back(object.get());
    return out;
}

void World::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    // Registering an index again replaces its scene.
    scenes_[buildIndex] = {std::move(name), std::move(builder)};
}

void World::LoadScene(int buildIndex) {
    if (!HasScene(buildIndex)) {
        Log::Error("scene " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    // Takes effect in EndOfFrame; of several calls in one frame the last one counts.
    pendingScene_ = buildIndex;
}

std::string World::activeSceneName() const {
    auto it = scenes_.find(activeScene_);
    return it == scenes_.end() ? std::string() : it->second.first;
}

void World::LoadSceneNow(int buildIndex) {
    auto it = scenes_.find(buildIndex);
    if (it == scenes_.end()) {
        Log::Error("scene " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    // Walked by index with the size read anew, because OnDestroy may create objects. Those still
    // belong to the old scene and are destroyed when the loop reaches them.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* object = objects_[i].get();
        if (object && !object->destroyed_ && !object->transform_->parent() && object->scene_ != -1)
            DestroyTree(*object);
    }
    // Set after the old scene is gone and before the builder runs, so new objects carry the new
    // index.
    activeScene_ = buildIndex;
    Trace::Emit("scene", {{"index", buildIndex}, {"name", it->second.first}});
    // Awake calls wait until the builder has finished, so they see the complete scene and can run
    // in execution order.
    deferAwake_ = true;
    deferredObjects_.clear();
    // If the builder throws, the error is logged and the objects made so far still come alive.
    try {
        it->second.second();
    } catch (const std::exception& error) {
        Log::Error("building scene " + std::to_string(buildIndex) + " failed: " + error.what());
    }
    // Deferral ends and the list is emptied before the hooks, so objects created by an Awake go
    // live at once.
    deferAwake_ = false;
    std::vector<GameObject*> built;
    built.swap(deferredObjects_);
    std::erase_if(built, [](GameObject* object) { return object->destroyed_; });
    AwakenAll(built, true);
}

void World::AddStartHook(std::function<void()> hook) {
    startHooks_.push_back(std::move(hook));
}

void World::Boot(int firstScene) {
    for (auto& hook : startHooks_) {
        // A hook that fails with a standard exception is logged, and the remaining hooks and the
        // first scene still follow.
        try {
            hook();
        } catch (const std::exception& error) {
            Log::Error(std::string("start hook failed: ") + error.what());
        }
    }
    startHooks_.clear();
    LoadSceneNow(firstScene);
}

int World::AddSystem(FramePhase phase, std::function<void()> system) {
    // Systems and activation listeners share one counter, so an id is not used by both.
    int id = nextId_++;
    systems_.push_back({id, phase, std::move(system)});
    return id;
}

void World::RemoveSystem(int id) {
    std::erase_if(systems_, [&](auto& entry) { return entry.id == id; });
}

int World::AddActivationListener(std::function<void(GameObject&, bool)> listener) {
    int id = nextId_++;
    activationListeners_.emplace(id, std::move(listener));
    return id;
}

void World::RemoveActivationListener(int id) {
    activationListeners_.erase(id);
}

void World::Notify(GameObject& object, bool active) {
    for (auto& [id, listener] : activationListeners_) listener(object, active);
}

void World::RunSystems(FramePhase phase) {
    // The size is read on each turn, so a system added during the phase for that same phase still
    // runs in it.
    for (std::size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i].phase == phase) {
            auto run = systems_[i].run;  // a system may remove itself
            run();
        }
}

void World::SetPaused(bool paused) {
    Trace::Emit("app", {{"op", paused ? "pause" : "resume"}});
    if (pauseListener_) pauseListener_(paused);
    // Sound stops and resumes with the game.
    Sound::SetPaused(paused);
    // Works on a snapshot, and the activity test drops objects that an earlier hook destroyed or
    // switched off. Disabled components are told as well; having been awakened is enough.
    for (GameObject* object : Objects()) {
        if (!object->activeInHierarchy_) continue;
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component& component = *object->components_[i];
            if (component.awakened_ && !component.destroyed_)
                InvokeHook(component, "OnApplicationPause",
                           [&] { component.OnApplicationPause(paused); });
        }
    }
}

// The order is what game code relies on: physics, input, Update, routines, tweens, LateUpdate,
// drawing, then destruction and scene changes. LateUpdate thus sees what routines and tweens moved
// this frame.
void World::Frame(double realDelta) {
    Time::BeginFrame(realDelta);
    RunPendingStarts();
    while (Time::TakeFixedStep()) {
        Time::BeginFixedStep();
        // Components created by the previous step are started before their first FixedUpdate. A
        // frame may take several steps or none.
        RunPendingStarts();
        RunHooks(fixedUpdaters_, kHookFixedUpdate);
        RunSystems(FramePhase::PhysicsStep);
        Time::EndFixedStep();
    }
    Input::Snapshot();
    RunSystems(FramePhase::Input);
    MainThread::RunPending();
    RunSystems(FramePhase::PreUpdate);
    // Catches components created by physics, input or queued main-thread work. Those created from
    // Update onwards start in the next frame.
    RunPendingStarts();
    RunHooks(updaters_, kHookUpdate);
    routines_->ResumeAll();
    tweens_->Advance(Time::deltaTime(), Time::unscaledDeltaTime());
    RunHooks(lateUpdaters_, kHookLateUpdate);
    RunSystems(FramePhase::Draw);
    EndOfFrame();
    RunSystems(FramePhase::EndOfFrame);
    Trace::FrameDone();
}

void World::EndOfFrame() {
    std::vector<Handle> destroys;
    // Destroy calls made by the hooks below go into the emptied queue and wait for the end of the
    // next frame.
    destroys.swap(pendingDestroys_);
    for (Handle handle : destroys) {
        Object* target = Object::Resolve(handle);
        if (!target) continue;
        if (auto* object = dynamic_cast<GameObject*>(target))
            DestroyTree(*object);
        else if (auto* component = dynamic_cast<Component*>(target))
            DestroyOne(*component);
    }
    if (pendingScene_ >= 0) {
        int scene = pendingScene_;
        // Cleared before loading, so a LoadScene call made while the new scene is built is kept
        // for the next frame.
        pendingScene_ = -1;
        LoadSceneNow(scene);
    }
    // Comes after destruction and scene loading, when none of the loops that hold raw pointers to
    // destroyed components is running any more.
    Collect();
    DropSuspendedUpdaters();
}

void World::Collect() {
    if (!graveyardDirty_) return;
    graveyardDirty_ = false;
    // The lists must lose their pointers before the graveyards are cleared below, or the next pass
    // would read freed memory.
    auto gone = [](Component* component) { return component->destroyed_; };
    std::erase_if(updaters_.items, gone);
    std::erase_if(lateUpdaters_.items, gone);
    std::erase_if(fixedUpdaters_.items, gone);
    std::erase_if(pendingStarts_, gone);
    // Every lookup skips the empty slots, so the list is closed up only once they are a
    // fair share of it: a coin going no longer renumbers every object of the level.
    emptySlots_ += graveyardObjects_.size();
    // With 100 slots, 24 empty ones are left alone and 25 close the list up. The indices must then
    // be rewritten, because DestroyTree finds slots by them.
    if (emptySlots_ * 4 >= objects_.size()) {
        std::erase_if(objects_, [](auto& object) { return !object; });
        for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
        emptySlots_ = 0;
    }
    graveyardComponents_.clear();
    graveyardObjects_.clear();
}

}  // namespace engine
