/*
 * Keeps a bonus level's lock flag in a stored setting keyed by its id, created when the flag is
 * first read or cleared.
 */
#include "kova_sdk/build_scene_data.h"

namespace KOVA {

HardData<bool>& BuildSceneData::BonusLock(bool initial) {
    if (!_bonusLockHD) _bonusLockHD.emplace(kBonusLockKeyPrefix + id, initial);
    return *_bonusLockHD;
}

bool BuildSceneData::isBonusLocked() {
    if (!isBonus) return false;
    return BonusLock(true).value();
}

void BuildSceneData::UnlockBonusLevel() {
    BonusLock(false).SetValue(false);
}

}  // namespace KOVA
