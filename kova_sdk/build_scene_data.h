#pragma once
// One entry of the level sequence; bonus levels keep a stored lock flag.
#include <optional>
#include <string>

#include "kova/hard_data.h"
#include "kova_sdk/level_data_container.h"

namespace KOVA {

class BuildSceneData {
  public:
    static constexpr const char* kBonusLockKeyPrefix = "BONUS_LOCKED_";

    explicit BuildSceneData(bool enabled = true, std::string id = "")
        : enabled(enabled), id(std::move(id)) {}

    bool enabled;
    bool isBonus = false;
    std::string id;

    // The container a content tool is editing.
    static inline ILevelDataContainer* currentFocus = nullptr;

    std::string sceneName() const { return "Level" + id; }
    // A bonus level starts locked; other levels never are.
    bool isBonusLocked();
    void UnlockBonusLevel();

  private:
    // Made on first use, so only levels that are asked about get a stored entry.
    HardData<bool>& BonusLock(bool initial);
    std::optional<HardData<bool>> _bonusLockHD;
};

}  // namespace KOVA
