// Background work on a thread of its own.
#include <memory>
#include <thread>

#include "engine/core/background_task.h"

namespace engine {

std::function<void()> BackgroundTask::Start(std::function<void()> work) {
    auto thread = std::make_shared<std::thread>(std::move(work));
    return [thread] { thread->join(); };
}

}  // namespace engine
