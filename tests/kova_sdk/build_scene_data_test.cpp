/*
 * Checks that a bonus level starts locked, that unlocking is stored under a key ending in the
 * level id, and that a second object with the same id sees it. Levels not marked as bonus ignore
 * the stored lock.
 */
#include "kova_sdk/build_scene_data.h"

#include "tests/kova_sdk/kova_sdk_fixture.h"

namespace KOVA::test {
namespace {

using engine::PlayerPrefs;

using BonusLockTest = KovaSdkTest;

TEST_F(BonusLockTest, FreshBonusLevelIsLockedUntilUnlockedAlsoAfterARestart) {
    BuildSceneData level(true, "21");
    level.isBonus = true;
    EXPECT_TRUE(level.isBonusLocked());
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("BONUS_LOCKED_21", -1), 1);
    level.UnlockBonusLevel();
    EXPECT_FALSE(level.isBonusLocked());
    EXPECT_EQ(PlayerPrefs::GetInt("BONUS_LOCKED_21", -1), 0);

    BuildSceneData restarted(true, "21");
    restarted.isBonus = true;
    EXPECT_FALSE(restarted.isBonusLocked());
}

TEST_F(BonusLockTest, UnlockBeforeAnyReadStoresUnlocked) {
    BuildSceneData level(true, "22");
    level.isBonus = true;
    level.UnlockBonusLevel();
    EXPECT_EQ(PlayerPrefs::GetInt("BONUS_LOCKED_22", -1), 0);
    EXPECT_FALSE(level.isBonusLocked());
}

TEST_F(BonusLockTest, OrdinaryLevelIsNeverLockedAndStoresNothing) {
    PlayerPrefs::SetInt("BONUS_LOCKED_23", 1);
    // isBonus stays unset here, so the stored 1 must have no effect.
    BuildSceneData level(true, "23");
    EXPECT_FALSE(level.isBonusLocked());
    EXPECT_EQ(Writes("BONUS_LOCKED_23"), 1) << "only the test's own write";
}

}  // namespace
}  // namespace KOVA::test
