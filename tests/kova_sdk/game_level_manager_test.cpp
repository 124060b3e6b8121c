/*
 * Checks how a level manager keeps progress in PlayerPrefs, announces levels and switches scenes.
 * The fixture registers scenes 0 to 3 and records each announced level number, and MakeManager
 * builds the manager inside a scene of its own. The tests then drive it and read back the stored
 * indices, the log and the active scene. A frame is stepped before the active scene is checked.
 */
#include "kova_sdk/game_level_manager.h"

#include <vector>

#include "tests/kova_sdk/kova_sdk_fixture.h"

namespace KOVA::test {
namespace {

using engine::PlayerPrefs;

// A game with level scenes at build indices 1 and up.
class MappedLevels : public engine::Behaviour<MappedLevels, GameLevelManager> {
  public:
    // Level index 1 maps to scene 2, so with scenes 0 to 3 registered, level indices 0 to 2 have a
    // scene to load.
    int GetBuildIndexForLevelIndex(int levelIndex) override { return levelIndex + 1; }
    void OnAwake() override { ++awakened; }
    int awakened = 0;
};

class LevelManagerTest : public KovaSdkTest {
  protected:
    void SetUp() override {
        for (int i = 0; i < 4; ++i) world.RegisterScene(i, "Level" + std::to_string(i), [] {});
        // The event belongs to the class, so subscribing works before a manager exists.
        GameLevelManager::onLevelLoaded.Subscribe([this](int level) { loaded.push_back(level); });
    }
    template <class M = GameLevelManager>
    M& MakeManager(const char* name = "levels") {
        M* made = nullptr;
        // The builder fills `made` by reference, so it must run before LoadScene returns. Index 10
        // lies outside scenes 0 to 3, which lets a test tell that no level was loaded.
        LoadScene(10, [&] { made = &engine::CreateGameObject(name).AddComponent<M>(); });
        return *made;
    }
    // The default of -1 tells a key that was never written from a stored 0.
    int Stored(const char* key) const { return PlayerPrefs::GetInt(key, -1); }

    std::vector<int> loaded;
};

TEST_F(LevelManagerTest, CreationStoresBothIndices) {
    // Stored before the manager exists, so creation has to keep it: index 4 reads back as level
    // number 5.
    PlayerPrefs::SetInt("LAST_UNLOCKED_INDEX", 4);
    auto& manager = MakeManager();
    EXPECT_EQ(GameLevelManager::Instance.get(), &manager);
    EXPECT_EQ(Stored("CURRENT_LEVEL_INDEX"), 0);
    EXPECT_EQ(manager.LevelNumberCurrent(), 1);
    EXPECT_EQ(manager.LevelNumberLatest(), 5);
}

TEST_F(LevelManagerTest, AdvancingWithoutAnUnlockOnAFreshInstallChangesNothing) {
    auto& manager = MakeManager();
    // The next index, 1, is beyond the last unlocked index, 0, so the call is refused with one
    // error.
    manager.LoadNext(false);
    EXPECT_EQ(Count(engine::LogLevel::Error,
                    "Next level unlock not recorded. try forceUnlock=true if you dont plan to "
                    "unlock manually "),
              1);
    EXPECT_EQ(Stored("CURRENT_LEVEL_INDEX"), 0);
    EXPECT_EQ(Stored("LAST_UNLOCKED_INDEX"), 0);
    EXPECT_TRUE(loaded.empty());
    Frames(1);
    EXPECT_EQ(world.activeSceneIndex(), 10) << "no scene load";
}

TEST_F(LevelManagerTest, ForcedAdvanceMovesBothIndicesAndUsesTheStockMapping) {
    auto& manager = MakeManager();
    manager.LoadNext(true);
    EXPECT_EQ(Stored("CURRENT_LEVEL_INDEX"), 1);
    EXPECT_EQ(Stored("LAST_UNLOCKED_INDEX"), 1);
    // The event carries the index plus one, not the scene: index 1 gives 2, although scene 0
    // becomes active below.
    EXPECT_THAT(loaded, ::testing::ElementsAre(2));
    EXPECT_EQ(Count(engine::LogLevel::Error, "Max scene count is capped at 1"), 1);
    Frames(1);
    EXPECT_EQ(world.activeSceneIndex(), 0);
    EXPECT_EQ(GameLevelManager::Instance.get(), &manager) << "survives the scene load";
}

TEST_F(LevelManagerTest, UnlockThenAdvanceAndReloads) {
    auto& manager = MakeManager<MappedLevels>();
    EXPECT_EQ(manager.awakened, 1);
    manager.UnlockNextLevel();
    // The current index is still 0, so a second unlock targets index 1 again.
    manager.UnlockNextLevel();
    EXPECT_EQ(Stored("LAST_UNLOCKED_INDEX"), 1) << "only the level after the current one";
    manager.LoadNext(false);
    EXPECT_EQ(Stored("CURRENT_LEVEL_INDEX"), 1);
    Frames(1);
    EXPECT_EQ(world.activeSceneIndex(), 2);

    manager.LoadLevelOnIndex(0);
    Frames(1);
    EXPECT_EQ(world.activeSceneIndex(), 1);
    manager.LoadLatest();
    EXPECT_EQ(Stored("CURRENT_LEVEL_INDEX"), 1);
    manager.LoadLevelOnIndex(2);
    manager.LoadCurrent();
    Frames(1);
    EXPECT_EQ(world.activeSceneIndex(), 3);
    // Five load calls give five events, though the last three came before a single frame and only
    // scene 3 was checked after it.
    EXPECT_THAT(loaded, ::testing::ElementsAre(2, 1, 2, 3, 3));
    EXPECT_EQ(Count(engine::LogLevel::Error, "Max scene count"), 0);
}

TEST_F(LevelManagerTest, SecondManagerDestroysItself) {
    auto& first = MakeManager("first");
    first.LoadNext(true);
    Frames(1);
    // The second manager is of a derived class, yet it competes for the same Instance and must not
    // reset the first one's progress.
    LoadScene(11, [] { engine::CreateGameObject("second").AddComponent<MappedLevels>(); });
    EXPECT_EQ(GameLevelManager::Instance.get(), &first);
    EXPECT_EQ(world.Find("second"), nullptr);
    EXPECT_EQ(first.LevelNumberCurrent(), 2);
}

}  // namespace
}  // namespace KOVA::test
