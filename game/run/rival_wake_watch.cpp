#include "game/run/rival_wake_watch.h"

#include <algorithm>

#include "game/run/ai.h"
#include "game/run/player_controller.h"

RivalWakeWatch::RivalWakeWatch(engine::World& world) : world_(world) {
    system_ = world_.AddSystem(engine::FramePhase::PreUpdate, [this] { WakeThoseNear(); });
}

RivalWakeWatch::~RivalWakeWatch() {
    world_.RemoveSystem(system_);
}

RivalWakeWatch& RivalWakeWatch::Current() {
    return engine::World::Current().Service<RivalWakeWatch>();
}

void RivalWakeWatch::Sleep(AI& rival, float z) {
    // Rivals of levels left behind go here, not only when they reach the back.
    std::erase_if(asleep_, [](const auto& entry) { return !entry.second.get(); });
    auto at = std::upper_bound(asleep_.begin(), asleep_.end(), z,
                               [](float value, const auto& entry) { return value > entry.first; });
    asleep_.insert(at, {z, engine::Ref<AI>(&rival)});
    rival.SuspendUpdates();
}

void RivalWakeWatch::WakeThoseNear() {
    while (!asleep_.empty()) {
        AI* rival = asleep_.back().second.get();
        if (!rival) {
            asleep_.pop_back();
            continue;
        }
        PlayerController* player = rival->playerController.get();
        if (player && asleep_.back().first - player->transform().position().z >=
                          AI::kWakeDistance + kMargin)
            return;
        // Without a dancer she would sleep on in her Update; back there, she does.
        asleep_.pop_back();
        rival->ResumeUpdates();
    }
}
