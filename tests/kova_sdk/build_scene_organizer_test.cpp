/*
 * Checks how the level sequence is built, looked up and edited. At run time an organizer either
 * trims its own list on creation or waits for the fetched values and then reads a table; content
 * tools call the same object directly, without the waiting or trimming. The tests steer the
 * waiting through static flags of other classes, so a flag must be set before the frames that
 * should see it. Lookups go through a static instance that outlives a scene load, and path helpers
 * turn level ids into scene paths and back.
 */
#include "kova_sdk/build_scene_organizer.h"

#include <string>
#include <vector>

#include "tests/kova_sdk/kova_sdk_fixture.h"

namespace KOVA::test {
namespace {

using ::testing::ElementsAre;

// Fields 0, 2 and 3 are (x, empty, 1), (empty, x, 2), (empty, empty, 3); the table ends
// with a line feed, as saved tables do.
const TextAsset kSequence{"sequence", "skip,name,bonus,id\nx,one,,1\n,two,x,2\n,three,,3\n"};
// Id 9 occurs in no other table, so it would show up in the result if the wrong table were read.
const TextAsset kOther{"other", "skip,name,bonus,id\n,nine,,9\n"};

std::vector<std::string> Ids(const std::vector<BuildSceneData>& levels) {
    std::vector<std::string> ids;
    for (const auto& level : levels) ids.push_back(level.id);
    return ids;
}

class OrganizerTest : public KovaSdkTest {
  protected:
    BuildSceneOrganizer& MakeOrganizer(SequenceMode mode,
                                       std::vector<std::optional<TextAsset>> tables,
                                       std::vector<BuildSceneData> levels = {}) {
        BuildSceneOrganizer* made = nullptr;
        // The fields are filled in while the scene is being built, because a LOCAL organizer has
        // already trimmed its list by the time LoadScene returns.
        LoadScene(0, [&] {
            auto& organizer =
                engine::CreateGameObject("organizer").AddComponent<BuildSceneOrganizer>();
            organizer.sequenceMode = mode;
            organizer.csvList = std::move(tables);
            organizer.levels = std::move(levels);
            made = &organizer;
        });
        return *made;
    }
    // An organizer as a content tool holds it: never brought to life by the engine.
    BuildSceneOrganizer& ToolOrganizer() {
        // A template skips the start-up work, so its levels stay exactly as a test sets them until
        // the test calls a method.
        return world.CreateTemplate("tool").AddComponent<BuildSceneOrganizer>();
    }
};

TEST_F(OrganizerTest, CsvSequenceLoadsAfterTheABValuesAndLeavesOutMarkedLevels) {
    ABManager::isDataFetchComplete = true;
    auto& organizer = MakeOrganizer(SequenceMode::CSV, {kOther, kSequence});
    EXPECT_EQ(BuildSceneOrganizer::Instance(), &organizer);
    EXPECT_TRUE(BuildSceneOrganizer::awaitingStart);
    Frames(3);
    EXPECT_TRUE(organizer.levels.empty()) << "waits three frames first";
    Frames(1);
    EXPECT_FALSE(BuildSceneOrganizer::awaitingStart);
    // Row 1 has an x in the skip column and is dropped; row 2 has its x in the bonus column and so
    // stays, as a bonus level.
    EXPECT_THAT(Ids(organizer.levels), ElementsAre("2", "3"));
    EXPECT_TRUE(organizer.levels[0].isBonus);
    EXPECT_FALSE(organizer.levels[1].isBonus);
    EXPECT_EQ(organizer.levels[0].sceneName(), "Level2");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Loading CSV 1"));
    EXPECT_EQ(Count(engine::LogLevel::Warning, "BuildSceneOrganizer"), 0)
        << "the blank row after the final line feed is no broken line";

    // Level numbers start at 1 and wrap around: with two levels, number 3 is index (3 - 1) % 2 =
    // 0, the first one again.
    EXPECT_EQ(BuildSceneOrganizer::GetLevelData(1)->id, "2");
    EXPECT_EQ(BuildSceneOrganizer::GetLevelData(2)->id, "3");
    EXPECT_EQ(BuildSceneOrganizer::GetLevelData(3)->id, "2");
    // The result points into the organizer's own list, so changing that list can leave an earlier
    // pointer dangling.
    EXPECT_EQ(BuildSceneOrganizer::GetLevelData(3), &organizer.levels[0]);
}

TEST_F(OrganizerTest, CsvSequenceWaitsForTheFetchAndForTheQaPanel) {
    auto& organizer = MakeOrganizer(SequenceMode::CSV, {kOther, kSequence});
    // Ten frames are well past the three-frame wait, so only the unfinished fetch holds the
    // loading back.
    Frames(10);
    EXPECT_TRUE(organizer.levels.empty());
    ABManager::isDataFetchComplete = true;
    // Both flags change before the next frame, so no frame sees the fetch done and the panel
    // closed.
    TestABController::isAB_trialValueSetupPending = true;
    Frames(10);
    EXPECT_TRUE(organizer.levels.empty());
    EXPECT_TRUE(BuildSceneOrganizer::awaitingStart);
    TestABController::isAB_trialValueSetupPending = false;
    // One frame is enough now, as the initial three-frame wait is long over.
    Frames(1);
    EXPECT_THAT(Ids(organizer.levels), ElementsAre("2", "3"));
}

TEST_F(OrganizerTest, LocalSequenceIsTrimmedAtCreation) {
    BuildSceneData left(false, "4");
    auto& organizer = MakeOrganizer(SequenceMode::LOCAL, {kSequence},
                                    {BuildSceneData(true, "5"), left, BuildSceneData(true, "6")});
    EXPECT_THAT(Ids(organizer.levels), ElementsAre("5", "6"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "CSV choice not set, Trimming inactive scenes from list"));
    EXPECT_FALSE(BuildSceneOrganizer::awaitingStart);
    ABManager::isDataFetchComplete = true;
    Frames(5);
    EXPECT_THAT(Ids(organizer.levels), ElementsAre("5", "6")) << "no table is read later";
}

TEST_F(OrganizerTest, UnassignedTableKeepsTheSequenceUsable) {
    ABManager::isDataFetchComplete = true;
    auto& organizer = MakeOrganizer(SequenceMode::CSV, {kSequence, std::nullopt},
                                    {BuildSceneData(true, "7"), BuildSceneData(false, "8")});
    // The table at index 1 is the unassigned one. The organizer falls back to its own list and
    // trims it, so the disabled 8 goes and level 2 wraps around to 7.
    Frames(4);
    EXPECT_EQ(Count(engine::LogLevel::Error, "csv not assigned"), 1);
    EXPECT_THAT(Ids(organizer.levels), ElementsAre("7"));
    EXPECT_EQ(BuildSceneOrganizer::GetLevelData(2)->id, "7");
}

TEST_F(OrganizerTest, TooFewTablesIsAnUnassignedOne) {
    auto& organizer = ToolOrganizer();
    // The list of tables is empty, so 1 lies past its end and -1 before its start; both give no
    // data and one error each.
    EXPECT_EQ(organizer.DataFromCSV(1), std::nullopt);
    EXPECT_EQ(organizer.DataFromCSV(-1), std::nullopt);
    EXPECT_EQ(Count(engine::LogLevel::Error, "csv not assigned"), 2);
}

TEST_F(OrganizerTest, ContentToolsReadTheLastTableUntrimmed) {
    auto& organizer = ToolOrganizer();
    organizer.csvList = {kOther, kOther, kSequence};
    organizer.LoadFromCSV();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Loading CSV 2"));
    // The skipped row is kept here with enabled set to false, whereas loading at run time drops
    // it.
    EXPECT_THAT(Ids(organizer.levels), ElementsAre("1", "2", "3"));
    EXPECT_FALSE(organizer.levels[0].enabled);

    // In LOCAL mode LoadFromCSV leaves the hand-made list alone, including its disabled level.
    organizer.sequenceMode = SequenceMode::LOCAL;
    organizer.levels = {BuildSceneData(false, "4")};
    organizer.LoadFromCSV();
    EXPECT_THAT(Ids(organizer.levels), ElementsAre("4"));
}

TEST_F(OrganizerTest, ShortRowsAreSkippedWithTheirLine) {
    auto& organizer = ToolOrganizer();
    auto data = organizer.DataFromCSV(0);
    // No value means that there was no table at all; a table with broken rows still yields its
    // good ones, as checked below.
    EXPECT_EQ(data, std::nullopt);
    organizer.csvList = {TextAsset{"broken", "h,h,h,h\n,a,,1\n,b\n,c,x,3"}};
    data = organizer.DataFromCSV(0);
    ASSERT_TRUE(data.has_value());
    EXPECT_THAT(Ids(*data), ElementsAre("1", "3"));
    EXPECT_EQ(Count(engine::LogLevel::Warning, "broken: line 3 has 2 fields"), 1);
}

TEST_F(OrganizerTest, SecondOrganizerRemovesItself) {
    auto& first = MakeOrganizer(SequenceMode::LOCAL, {}, {BuildSceneData(true, "1")});
    // The first organizer is still alive when this scene builds its own, so the second has to give
    // way and its object is gone once LoadScene returns.
    LoadScene(1, [] {
        auto& second = engine::CreateGameObject("second").AddComponent<BuildSceneOrganizer>();
        second.sequenceMode = SequenceMode::LOCAL;
        second.levels = {BuildSceneData(true, "2")};
    });
    EXPECT_EQ(BuildSceneOrganizer::Instance(), &first);
    EXPECT_EQ(world.Find("second"), nullptr);
    EXPECT_NE(world.Find("organizer"), nullptr) << "survives the scene load";
    EXPECT_EQ(BuildSceneOrganizer::GetLevelData(1)->id, "1");
}

TEST_F(OrganizerTest, LevelDataComesFromAnOrganizerInTheSceneWithoutAnInstance) {
    auto& organizer = MakeOrganizer(SequenceMode::LOCAL, {}, {BuildSceneData(true, "3")});
    // Clearing the instance while the object stays in the scene forces GetLevelData to search for
    // it.
    BuildSceneOrganizer::_instance.Reset();
    EXPECT_EQ(BuildSceneOrganizer::GetLevelData(1), &organizer.levels[0]);
}

TEST_F(OrganizerTest, LevelDataWithoutALevelIsRefused) {
    // This has to run before an organizer is made, as it covers the case where neither an instance
    // nor an object exists.
    EXPECT_EQ(BuildSceneOrganizer::GetLevelData(1), nullptr);
    EXPECT_EQ(Count(engine::LogLevel::Error, "no organizer"), 1);
    MakeOrganizer(SequenceMode::LOCAL, {});
    EXPECT_EQ(BuildSceneOrganizer::GetLevelData(1), nullptr);
    EXPECT_EQ(Count(engine::LogLevel::Error, "sequence is empty"), 1);
    // With one valid level in place, the number 0 is the only reason left to refuse.
    BuildSceneOrganizer::Instance()->levels = {BuildSceneData(true, "1")};
    EXPECT_EQ(BuildSceneOrganizer::GetLevelData(0), nullptr);
    EXPECT_EQ(Count(engine::LogLevel::Error, "before the first"), 1);
}

TEST_F(OrganizerTest, RepeatsAreAddedAfterAndRemovedFromTheLastEntry) {
    auto& organizer = ToolOrganizer();
    organizer.levels = {BuildSceneData(true, "2"), BuildSceneData(true, "3")};
    organizer.AddElement("3");
    EXPECT_THAT(Ids(organizer.levels), ElementsAre("2", "3", "3"));
    organizer.RemoveID("3");
    EXPECT_THAT(Ids(organizer.levels), ElementsAre("2", "3"));

    organizer.levels = {BuildSceneData(true, "3"), BuildSceneData(true, "2"),
                        BuildSceneData(false, "3")};
    organizer.levels[1].isBonus = true;
    organizer.AddElement("2");
    // The new 2 goes behind the last existing 2, not to the end of the list. It is a fresh enabled
    // entry that does not inherit the bonus mark of the one it repeats.
    EXPECT_THAT(Ids(organizer.levels), ElementsAre("3", "2", "2", "3"));
    EXPECT_TRUE(organizer.levels[2].enabled);
    EXPECT_FALSE(organizer.levels[2].isBonus);
    organizer.RemoveID("3");
    EXPECT_THAT(Ids(organizer.levels), ElementsAre("3", "2", "2"));
    // FindSerial gives the index of the last match, 2 and not 1, which is the entry that adding
    // and removing work from.
    EXPECT_EQ(organizer.FindSerial("2"), 2);
    EXPECT_EQ(organizer.FindSerial("9"), -1);
    organizer.AddElement("9");
    organizer.RemoveID("9");
    EXPECT_THAT(Ids(organizer.levels), ElementsAre("3", "2", "2"));
}

struct PathCase {
    const char* path;
    int id;
};

class PathToIdTest : public KovaSdkTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PathToIdTest, ReadsTheNumberAfterLevel) {
    EXPECT_EQ(BuildSceneOrganizer::PathToID(GetParam().path), GetParam().id);
    // Each refused path logs exactly one error and an accepted path logs none.
    EXPECT_EQ(Count(engine::LogLevel::Error, "names no level scene"), GetParam().id < 0 ? 1 : 0);
}

// The number ends at the first character that is not a digit, so Level3.backup gives 3. A bare
// scene name is accepted, but a path in another folder is refused even when its file name fits.
INSTANTIATE_TEST_SUITE_P(Paths, PathToIdTest,
                         ::testing::Values(PathCase{"Assets/Scenes/Level12.unity", 12},
                                           PathCase{"Level7", 7},
                                           PathCase{"Assets/Scenes/Level3.backup.unity", 3},
                                           PathCase{"Assets/Scenes/Boot.unity", -1},
                                           PathCase{"Assets/Scenes/LevelX.unity", -1},
                                           PathCase{"Assets/Levels/Level3.unity", -1},
                                           PathCase{"", -1}));

TEST_F(KovaSdkTest, LevelPathsRoundTrip) {
    EXPECT_EQ(BuildSceneOrganizer::IDtoPath(12), "Assets/Scenes/Level12.unity");
    EXPECT_EQ(BuildSceneOrganizer::PathToID(BuildSceneOrganizer::IDtoPath(12)), 12);
}

}  // namespace
}  // namespace KOVA::test
