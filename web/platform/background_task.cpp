// The page has no threads: background work runs on the main loop when it is joined.
#include "engine/core/background_task.h"

namespace engine {

std::function<void()> BackgroundTask::Start(std::function<void()> work) {
    return work;
}

}  // namespace engine
