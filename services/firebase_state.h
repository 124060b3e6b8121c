#pragma once
// Firebase's run state in one world: the background work of its dependency checks.
#include <memory>
#include <vector>

#include "engine/core/background_task.h"
#include "engine/core/world.h"

namespace services {

class FirebaseState final : public engine::WorldService {
  public:
    FirebaseState();
    explicit FirebaseState(engine::World& world);
    ~FirebaseState() override;
    FirebaseState(const FirebaseState&) = delete;
    FirebaseState& operator=(const FirebaseState&) = delete;

    // Continuations made before a reset are dropped.
    void Reset();
    // Joins the finished and running checks, so what they posted runs this frame.
    void JoinWorkers();

    std::shared_ptr<int> life = std::make_shared<int>(0);
    std::vector<engine::BackgroundTask> workers;
};

}  // namespace services
