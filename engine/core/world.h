#pragma once
// The world: every live object, the scenes, and the frame that drives their hooks.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class RoutineScheduler;
class TweenManager;

// Per-world state of an engine service (physics, UI input, requests): made on first use,
// destroyed after every object, so components may reach it from OnDestroy.
class WorldService {
  public:
    virtual ~WorldService() = default;
};

// Where engine services plug into the frame (see World::Frame).
enum class FramePhase {
    PhysicsStep,  // after FixedUpdate, once per physics step
    Input,        // after the input snapshot
    PreUpdate,    // main-thread work, polling of background requests
    Draw,         // after LateUpdate; windowed runs only
    EndOfFrame,   // after destroys and any scene load
};

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* TryCurrent();

    // The component whose hook, routine or tween callback is running now, if any.
    static Handle CurrentContext();
    class ContextScope {
      public:
        explicit ContextScope(Handle component);
        ~ContextScope();
        ContextScope(const ContextScope&) = delete;
        ContextScope& operator=(const ContextScope&) = delete;
    };

    // Objects
    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    // A template is never active; it exists to be copied by Instantiate.
    GameObject& CreateTemplate(std::string name);
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    GameObject& Instantiate(const GameObject& original, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& object : objects_)
            if (Findable(object.get(), includeInactive))
                if (auto* found = object->GetComponent<T>()) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& object : objects_)
            if (Findable(object.get(), includeInactive))
                for (T* found : object->GetComponents<T>()) out.push_back(found);
        return out;
    }
    // Every live object, templates included, in creation order.
    std::vector<GameObject*> Objects() const;

    // Scenes
    using SceneBuilder = std::function<void()>;
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    bool HasScene(int buildIndex) const { return scenes_.count(buildIndex) > 0; }
    // Takes effect at the end of the frame.
    void LoadScene(int buildIndex);
    void LoadSceneNow(int buildIndex);
    int activeSceneIndex() const { return activeScene_; }
    std::string activeSceneName() const;

    // Runs once, before the first scene, in the order added.
    void AddStartHook(std::function<void()> hook);
    // Runs the start hooks, then loads the first scene.
    void Boot(int firstScene = 0);

    // One frame of `realDelta` seconds.
    void Frame(double realDelta);
    int AddSystem(FramePhase phase, std::function<void()> system);
    void RemoveSystem(int id);
    int AddActivationListener(std::function<void(GameObject&, bool active)> listener);
    void RemoveActivationListener(int id);

    void SetPaused(bool paused);
    // Told of every SetPaused before the components are (a session recorder).
    void SetPauseListener(std::function<void(bool paused)> listener) {
        pauseListener_ = std::move(listener);
    }

    template <class T>
    T& Service() {
        auto& slot = services_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<T>(*this);
        return static_cast<T&>(*slot);
    }
    template <class T>
    T* FindService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    RoutineScheduler& routines() { return *routines_; }
    TweenManager& tweens() { return *tweens_; }

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct OrderedList {
        std::vector<Component*> items;
        void Insert(Component* component);
    };
    struct SystemEntry {
        int id;
        FramePhase phase;
        std::function<void()> run;
    };

    static bool Findable(const GameObject* object, bool includeInactive);
    GameObject& NewObject(std::string name, Transform* parent, bool isTemplate);
    GameObject& CloneTree(const GameObject& source, Transform* parent);
    GameObject& InstantiateTree(const GameObject& original, Transform* parent,
                                std::optional<std::pair<Vector3, Quaternion>> pose);
    static void Link(Transform& child, Transform* parent);

    // Lifecycle
    void OnAttached(Component& component);
    void OnEnabledChanged(Component& component);
    void OnUpdatesSuspended() { suspendedListed_ = true; }
    void OnUpdatesResumed(Component& component);
    void DropSuspendedUpdaters();
    OrderedList& ListOf(std::uint32_t hook);
    void ApplyActivation(GameObject& root);
    void Awaken(Component& component);
    bool Deferred(const GameObject& object) const;
    void Disable(Component& component);
    void AwakenAll(std::vector<GameObject*>& objects, bool byExecutionOrder);
    void RunPendingStarts();
    void Register(Component& component);
    void DestroyTree(GameObject& root);
    void DestroyOne(Component& component);
    void EndOfFrame();
    void Collect();
    void RunSystems(FramePhase phase);
    void Notify(GameObject& object, bool active);
    void RunHooks(OrderedList& list, std::uint32_t hook);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> graveyardObjects_;
    std::vector<std::unique_ptr<Component>> graveyardComponents_;
    bool graveyardDirty_ = false;
    std::size_t emptySlots_ = 0;  // in objects_, left by destroyed objects

    std::vector<Component*> pendingStarts_;
    OrderedList updaters_, lateUpdaters_, fixedUpdaters_;
    std::vector<Handle> pendingDestroys_;
    // Suspended components leave the hook lists at the end of the frame; resumed ones come
    // back at once, or after the pass of that list when it is running.
    bool suspendedListed_ = false;
    std::uint32_t runningPass_ = 0;  // the hook whose pass is running, if any
    std::vector<Component*> resumedInPass_;

    std::map<int, std::pair<std::string, SceneBuilder>> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    bool deferAwake_ = false;
    std::vector<GameObject*> deferredObjects_;

    std::vector<std::function<void()>> startHooks_;
    std::vector<SystemEntry> systems_;
    std::map<int, std::function<void(GameObject&, bool)>> activationListeners_;
    std::function<void(bool)> pauseListener_;
    int nextId_ = 1;
    std::uint64_t nextSequence_ = 1;

    std::map<std::type_index, std::unique_ptr<WorldService>> services_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenManager> tweens_;
    World* previous_ = nullptr;
};

// The forms game code calls.
inline GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr) {
    return World::Current().CreateGameObject(std::move(name), parent);
}
inline GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr) {
    return World::Current().Instantiate(original, parent);
}
inline GameObject& Instantiate(const GameObject& original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent = nullptr) {
    return World::Current().Instantiate(original, position, rotation, parent);
}
inline void Destroy(GameObject& object) {
    World::Current().Destroy(object);
}
inline void Destroy(Component& component) {
    World::Current().Destroy(component);
}
inline void DestroyImmediate(GameObject& object) {
    World::Current().DestroyImmediate(object);
}
inline void DestroyImmediate(Component& component) {
    World::Current().DestroyImmediate(component);
}
inline void DontDestroyOnLoad(GameObject& object) {
    World::Current().DontDestroyOnLoad(object);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}

class SceneManager {
  public:
    static void LoadScene(int buildIndex) { World::Current().LoadScene(buildIndex); }
    static int activeSceneIndex() { return World::Current().activeSceneIndex(); }
};

}  // namespace engine
