#include "services/firebase_state.h"

namespace services {

FirebaseState::FirebaseState() = default;

FirebaseState::FirebaseState(engine::World& world) {
    // The input step comes right before the main-thread work of the frame.
    world.AddSystem(engine::FramePhase::Input, [this] { JoinWorkers(); });
}

FirebaseState::~FirebaseState() {
    JoinWorkers();
}

void FirebaseState::Reset() {
    JoinWorkers();
    life = std::make_shared<int>(0);
}

void FirebaseState::JoinWorkers() {
    for (auto& worker : workers) worker.Join();
    workers.clear();
}

}  // namespace services
