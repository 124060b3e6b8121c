/*
 * Takes a numbered screenshot when the key goes down. The counter setting is opened on first use
 * and raised before the capture: prefix "shot" at count 4 requests shot4.png and leaves 5.
 */
#include "kova/capture_screen_shot.h"

#include "engine/core/app.h"
#include "engine/core/input.h"

namespace KOVA {

HardData<int>& CaptureScreenShot::Counter() {
    if (!countHD) countHD.emplace(kCountKey, 0);
    return *countHD;
}

int CaptureScreenShot::count() {
    return Counter().value();
}

void CaptureScreenShot::setCount(int value) {
    Counter().SetValue(value);
}

void CaptureScreenShot::Capture() {
    int n = count();
    setCount(n + 1);
    engine::App::CaptureScreenshot(fileName + std::to_string(n) + ".png");
}

void CaptureScreenShot::Update() {
    if (engine::Input::GetKeyDown(key)) Capture();
}

}  // namespace KOVA
