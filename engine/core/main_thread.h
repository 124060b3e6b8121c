#pragma once
// Work handed to the main thread from other threads; run at the frame's PreUpdate step.
#include <functional>

namespace engine {

class MainThread {
  public:
    // Safe from any thread.
    static void Post(std::function<void()> work);
    // Runs what was posted so far, in order; the world calls it once a frame.
    static void RunPending();
};

}  // namespace engine
