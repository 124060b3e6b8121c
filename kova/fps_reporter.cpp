#include "kova/fps_reporter.h"

#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/core/world.h"

namespace KOVA {

void FPSReporter::Start() {
    engine::DontDestroyOnLoad(gameObject());  // with its parent, the whole counter
    fpsText = GetComponent<engine::Text>();
    // clearFPSLock would lift a frame-rate cap; the engine has none to lift.
}

void FPSReporter::Update() {
    float now = engine::Time::time();
    thisFrameTime = now;
    float delta = now - lastFrameTime;
    // A paused clock gives no rate to measure; the last one stays.
    if (delta > 0) {
        int fps = static_cast<int>(std::nearbyint(std::min(1.0 / delta, 1e9)));
        fps0 = fps;
        if (fps < lowest || now - lowestFrameOccurTime > 1) {
            lowest = fps;
            lowestFrameOccurTime = now;
        }
        if (now - lastDispTime > 0.1f) {
            fpsDisp = fps;
            lastDispTime = now;
        }
    }
    if (fpsText)
        fpsText->SetText("FPS: " + std::to_string(fpsDisp) + "\nMin: " + std::to_string(lowest));
    lastFrameTime = now;
}

}  // namespace KOVA
