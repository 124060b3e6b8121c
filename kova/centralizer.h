#pragma once
// One persistent manager that runs periodic callbacks and one-shot delayed actions for
// many owners from a single per-frame hook.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace KOVA {

class Centralizer : public engine::Behaviour<Centralizer> {
  public:
    using Action = std::function<void()>;

    struct UpdateableAction {
        engine::Ref<engine::GameObject> _go;
        engine::Ref<engine::Component> mono;
        Action act;
        float timeGap = 0;
        float lastTime = 0;

        // The owner's object, looked up once and then kept.
        engine::GameObject* go();
    };

    struct DelayedAct {
        Action act;
        float time = 0;
        bool useRealTime = false;
        bool needsMono = false;
        engine::Ref<engine::Component> monoRef;
    };

    static inline engine::Ref<Centralizer> instance;

    static void Init();
    // Returns the entry's key, or -1 when refused.
    static int Add_Update(engine::Ref<engine::Component> mono, Action act, float timeGap = 0,
                          float initialGap = 0);
    static bool Remove_Update(int key);
    static void Add_DelayedMonoAct(engine::Ref<engine::Component> mono, Action act, float delay,
                                   bool useRealTime = false);
    static void Add_DelayedAct(Action act, float delay, bool useRealTime = false);

    void Awake() override;
    void Update() override;
    void Update_UpdatableActions();
    void Update_DelayedActions();

    int actCount = 0;
    std::map<int, UpdateableAction> updateableActionDictionary;
    std::vector<int> trashList;
    std::vector<DelayedAct> delayedActions;

  private:
    static float Now(bool useRealTime);
    static void AddDelayed(DelayedAct delayed);

    // Keys removed while the periodic pass runs; dropped once it ends.
    std::vector<int> removedDuringPass_;
    bool inUpdatePass_ = false;
};

}  // namespace KOVA
