/*
 * Checks how level files on disk become numbered scenes, and what a built level scene holds.
 * GameScenes::Find turns a folder into a catalogue of regular and bonus levels, and Register gives
 * the world a scene for each, with the boot scene at index 0. The tests either use the shipped
 * folder, write a temporary one of their own, or go through Play, which builds its level from
 * text. A scene must be registered before it is booted or loaded, and a frame is run before its
 * objects are examined.
 */
#include "game/scenes/game_scenes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scenes/level_scene_builder.h"
#include "run_fixture.h"

namespace run_test {
namespace {

namespace fs = std::filesystem;

class SceneTest : public RunTest {
  protected:
    // A test that never called Write has no folder to remove. The error_code overload reports a
    // failed removal through its argument, so no filesystem error is thrown out of the destructor.
    ~SceneTest() override {
        std::error_code ignored;
        if (!folder.empty()) fs::remove_all(folder, ignored);
    }
    // The folder is made on the first call and shared by later ones. The test's name in its path
    // keeps the tests of one run apart. The stream is a temporary, so the file is flushed and
    // closed before the next statement can read it.
    void Write(const std::string& name, const std::string& text) {
        if (folder.empty()) {
            folder = fs::temp_directory_path() /
                     ("pirouette-scenes-" +
                      std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
            fs::create_directories(folder);
        }
        std::ofstream(folder / name) << text;
    }
    // By name, hidden objects included.
    engine::GameObject* Named(const std::string& name) const {
        // The first match wins. Templates are passed over because they may carry the same name as
        // an object placed in the scene.
        for (engine::GameObject* object : world.Objects())
            if (object->name() == name && !object->isTemplate()) return object;
        return nullptr;
    }
    fs::path folder;
};

TEST_F(SceneTest, TheShippedLevelsFillTheBuildIndices) {
    GameScenes::Catalogue catalogue = GameScenes::Find(GameScenes::LevelsFolder());
    EXPECT_EQ(catalogue.levels.size(), 24u) << "the ladder of regular levels";
    EXPECT_EQ(catalogue.bonus.size(), 2u);
    GameScenes::Register(world);
    // The bound is inclusive because index 0 is the boot scene: 24 levels take the indices 1 to
    // 24.
    for (int index = 0; index <= static_cast<int>(catalogue.levels.size()); ++index)
        EXPECT_TRUE(world.HasScene(index));
    EXPECT_TRUE(world.HasScene(51));
    EXPECT_TRUE(world.HasScene(52));
    world.Boot(0);
    ASSERT_TRUE(GameManager::Instance);
    // The session counts regular levels only; the boot scene and the two bonus levels are left
    // out.
    EXPECT_EQ(GameManager::Instance->numberOfLevel, 24);
}

TEST_F(SceneTest, EveryShippedLevelFilePassesTheCheck) {
    GameScenes::Catalogue catalogue = GameScenes::Find(GameScenes::LevelsFolder());
    // A copy, so the bonus files can be appended without changing the catalogue.
    auto files = catalogue.levels;
    for (const auto& [index, file] : catalogue.bonus) files.push_back(file);
    for (const auto& file : files) {
        std::vector<LevelError> errors;
        EXPECT_TRUE(LevelLoader::LoadFile(file, errors))
            << (errors.empty() ? "" : errors.front().Describe());
    }
}

TEST_F(SceneTest, LevelFilesAreCountedUpToTheFirstMissingNumber) {
    Write("level_01.json", "{}");
    Write("level_02.json", "{}");
    // With number 3 missing, counting ends at 2 and this file is reported instead of loaded. Bonus
    // files go by their own number, so 52 is found although 51 is absent.
    Write("level_04.json", "{}");
    Write("bonus_52.json", "{}");
    GameScenes::Catalogue catalogue = GameScenes::Find(folder);
    EXPECT_EQ(catalogue.levels.size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "level_04.json is not used"));
    EXPECT_EQ(catalogue.bonus.count(52), 1u);
    EXPECT_EQ(catalogue.bonus.count(51), 0u);
}

TEST_F(SceneTest, ALevelWithABadFileNeverStarts) {
    // The faulty kind sits in the first entry of the objects array, hence the path /objects/0/kind
    // in the expected message.
    Write("level_01.json", StraightLevel(60, R"([{"kind": "sawblade", "at": 5}])"));
    GameScenes::Register(world, folder);
    world.Boot(1);
    world.Frame(kFrame);
    // The scene still loads, but holds a notice in place of a director and a player.
    EXPECT_FALSE(LevelManager::Instance);
    EXPECT_FALSE(PlayerController::Instance);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "level_01.json: /objects/0/kind: unknown object kind"));
    EXPECT_NE(world.Find("Notice"), nullptr);
}

TEST_F(SceneTest, ALevelSceneHoldsTheRunAndItsScreens) {
    // An ASSERT inside Play only leaves Play itself. This wrapper ends the test too, before a null
    // player or follower is used.
    ASSERT_NO_FATAL_FAILURE(Play(StraightLevel()));
    // StraightLevel is 60 long by default and puts the platform 10 further on, at z = 70.
    EXPECT_EQ(player->endPlatform->position(), engine::Vector3(0, 0, 70));
    EXPECT_EQ(follower->paths.size(), 1u);
    EXPECT_TRUE(player->vCam);
    for (const char* name : {"LevelText", "CoinText", "CoinButton", "ProgressBar", "SideBarFiller"})
        EXPECT_NE(Named(name), nullptr) << name;
    // Screens start hidden; those that grow when shown start at scale 0.
    for (const char* name : {"SuccessPanel", "FailPanel", "BonusPanel", "GiftPanel", "FTUEPanel",
                             "CoinPrompt", "EnoughCoinPrompt"}) {
        engine::GameObject* panel = Named(name);
        ASSERT_NE(panel, nullptr) << name;
        EXPECT_FALSE(panel->activeSelf()) << name;
        EXPECT_EQ(panel->transform().localScale(), engine::Vector3(0, 0, 0)) << name;
    }
    // Shown without growing.
    for (const char* name : {"IAPPanel", "ShopPanel", "AdsText"}) {
        ASSERT_NE(Named(name), nullptr) << name;
        EXPECT_FALSE(Named(name)->activeSelf()) << name;
    }
    EXPECT_FALSE(director->sideBar->activeSelf());
}

TEST_F(SceneTest, TheFirstTouchStartsTheRun) {
    ASSERT_NO_FATAL_FAILURE(Play(StraightLevel()));
    EXPECT_FALSE(director->gameStarted);
    engine::InputEvent down;
    down.kind = engine::InputEvent::Kind::PointerDown;
    down.position = {540, 600};
    engine::Input::Feed(down);
    // Feeding the event only queues the touch; the director reacts to it while a frame runs.
    world.Frame(kFrame);
    EXPECT_TRUE(director->gameStarted);
    ASSERT_EQ(Runs("start").size(), 1u);
    // Play stored level index 0, while the record counts levels from 1.
    EXPECT_EQ(Runs("start").front()["level"], 1);
}

TEST_F(SceneTest, ABonusLevelsPillNamesItInsteadOfAnEmptyNumber) {
    // The shipped scenes are used here because Play registers no scene at index 51.
    GameScenes::Register(world);
    world.Boot(0);
    world.Frame(kFrame);
    ASSERT_TRUE(GameManager::Instance);
    // Set before the load, so the bonus scene finds the flag already in place when its caption is
    // filled in.
    GameManager::Instance->isPlayingBonus = true;
    world.LoadScene(51);
    world.Frame(kFrame);
    world.Frame(kFrame);
    engine::GameObject* number = Named("LevelText");
    engine::GameObject* caption = Named("LevelCaption");
    ASSERT_TRUE(number && caption);
    EXPECT_EQ(number->GetComponent<engine::Text>()->text(), "");
    EXPECT_THAT(caption->GetComponent<engine::Text>()->text(), ::testing::HasSubstr("BONUS"));
}

}  // namespace
}  // namespace run_test
