#pragma once
// Saves numbered screenshots on a key press; the number survives restarts.
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "kova/hard_data.h"

namespace KOVA {

class CaptureScreenShot : public engine::Behaviour<CaptureScreenShot> {
  public:
    static constexpr const char* kCountKey = "KOVA_SCREEN_CAPTURE_COUNT";

    std::string key = "insert";
    std::string fileName;  // folder and file-name prefix
    std::optional<HardData<int>> countHD;

    // The number of the next screenshot.
    int count();
    void setCount(int value);
    void Capture();
    void Update() override;

  private:
    HardData<int>& Counter();
};

}  // namespace KOVA
