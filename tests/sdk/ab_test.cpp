/*
 * Drives the A/B settings through simulated launches: the fetch stores a value on the first
 * launch, later launches keep it, and its logging follows some seconds after the assignment.
 * Launch configures the kit, creates a boot object and runs frames up to a point on the clock, so
 * a test can look just before and just after a step is due. Relaunch clears the process state but
 * not the stored preferences, which carry a value across. The panel tests build their objects
 * first, then launch, and press buttons to release the waiting boot.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "kova/hard_data.h"
#include "sdk/ab_manager.h"
#include "sdk/test_ab_controller.h"
#include "sdk/test_ab_data_change_ui.h"
#include "tests/sdk/sdk_fixture.h"

namespace QuorSdk::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using json = nlohmann::json;

constexpr const char* kKey = "AB_KEY_Revive_RVTest";

// Stands for the boot: owns the delayed logging and runs the fetch to its end.
class BootStandIn : public engine::Behaviour<BootStandIn> {
  public:
    bool done = false;
    // Awake runs before Start, so the owner is in place before the fetch can assign a value. The
    // delayed logging is tied to this object and is lost when it is destroyed.
    void Awake() override { ABManager::delayedLogOwner = this; }
    void Start() override { StartCoroutine(Fetch()); }

  private:
    engine::Routine Fetch() {
        co_await ABManager::GetFromApplovin([this] { done = true; });
    }
};

class ABTest : public SdkTest {
  protected:
    ABTest() {
        engine::PlayerPrefs::Use(nullptr);
        // Each test is a fresh launch; the key list of a process only grows.
        KOVA::HardData<std::string>::keyList.clear();
    }
    ~ABTest() override { engine::PlayerPrefs::Use(nullptr); }

    // A launch: the kit as given, a boot object, and frames until `seconds` of real time.
    BootStandIn& Launch(const json& kit, double seconds) {
        Configure({{"kit", kit}});
        BootStandIn& boot = engine::CreateGameObject("boot").AddComponent<BootStandIn>();
        RunUntil(seconds);
        return boot;
    }
    // A later launch in the same store: the layer and the stand-ins start over.
    void Relaunch() {
        ResetState();
        services::ResetAll();
        KOVA::HardData<std::string>::keyList.clear();
        trace.Clear();
        log.Clear();
    }
    std::vector<json> AbEvents() const {
        std::vector<json> out;
        // The event name ends in a space. Without it this exact comparison would match nothing,
        // and the tests that expect no events would pass whatever was sent.
        for (auto& record : Records("kit.event"))
            if (record["name"] == "AB value ") out.push_back(record);
        return out;
    }
};

// Sticky values and their delayed logging

TEST_F(ABTest, FirstLaunchWithServerValueSticksAndIsLoggedFiveSecondsLater) {
    // The kit is ready at 0.5, the value is assigned just after, and its logging is due five
    // seconds later, near 5.5. The checks at 5.4 and 5.7 bracket that moment.
    BootStandIn& boot = Launch({{"readyAfter", 0.5}, {"remote", {{"Revive_RVTest", "1"}}}}, 1.0);
    EXPECT_TRUE(boot.done);
    EXPECT_TRUE(ABManager::isDataFetchComplete);
    EXPECT_EQ(engine::PlayerPrefs::GetString(kKey), "1");
    EXPECT_EQ(ABManager::GetValueInt("Revive_RVTest"), 1);
    EXPECT_THAT(Lines(engine::LogLevel::Info), Contains("Revive_RVTest1"));
    RunUntil(5.4);
    EXPECT_THAT(AbEvents(), IsEmpty());
    RunUntil(5.7);
    auto events = AbEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["param"], "Revive_RVTest");
    EXPECT_EQ(events[0]["value"], "1");
    auto dimension = Records("ga.dimension");
    ASSERT_EQ(dimension.size(), 1u);
    EXPECT_EQ(dimension[0]["value"], "revive with RV");
    // The line is written at error level although the logging succeeded, and ElementsAre requires
    // it to be the sole error of the run.
    EXPECT_THAT(Lines(engine::LogLevel::Error),
                ElementsAre("AB value event logging revive with RV"));
}

// With nothing from the server the text -1 is stored and logged like a real value. GetValueInt
// reads it as 0, so a caller that must tell no data from a real 0 has to look at the string.
TEST_F(ABTest, FirstLaunchWithSilentServerStoresNoDataValue) {
    Launch({{"readyAfter", 0.5}}, 7.0);
    EXPECT_EQ(ABManager::GetValueString("Revive_RVTest"), "-1");
    EXPECT_EQ(ABManager::GetValueInt("Revive_RVTest"), 0);
    EXPECT_THAT(Lines(engine::LogLevel::Info), Contains("Revive_RVTest-1"));
    ASSERT_EQ(AbEvents().size(), 1u);
    EXPECT_EQ(AbEvents()[0]["param"], "Revive_RVTest");
    EXPECT_EQ(AbEvents()[0]["value"], "-1");
    EXPECT_EQ(Records("ga.dimension").at(0)["value"], "no revive");
}

TEST_F(ABTest, UnparsableRemoteValueCountsAsNoData) {
    Launch({{"readyAfter", 0}, {"remote", {{"Revive_RVTest", "maybe"}}}}, 1.0);
    EXPECT_EQ(ABManager::GetValueString("Revive_RVTest"), "-1");
}

// The server's answer changes from 0 to 1 between the launches and the stored 0 wins. The second
// run ends at 13, seven seconds past the 6 of the first, so a logging due after five seconds would
// have shown up.
TEST_F(ABTest, LaterLaunchKeepsTheFirstValueAndLogsNothing) {
    Launch({{"readyAfter", 0}, {"remote", {{"Revive_RVTest", "0"}}}}, 6.0);
    ASSERT_EQ(AbEvents().size(), 1u);
    Relaunch();
    BootStandIn& boot = Launch({{"readyAfter", 0}, {"remote", {{"Revive_RVTest", "1"}}}}, 13.0);
    EXPECT_TRUE(boot.done);
    EXPECT_EQ(ABManager::GetValueString("Revive_RVTest"), "0");
    EXPECT_EQ(engine::PlayerPrefs::GetString(kKey), "0");
    EXPECT_THAT(AbEvents(), IsEmpty());
    EXPECT_THAT(Records("ga.dimension"), IsEmpty());
}

// A plain read builds the settings, and that already creates the stored entry with empty text.
// Finding the key therefore does not mean that a value was assigned.
TEST_F(ABTest, BeforeAnyFetchTheSettingReadsEmpty) {
    EXPECT_EQ(ABManager::GetValueInt("Revive_RVTest"), 0);
    EXPECT_EQ(ABManager::GetValueString("Revive_RVTest"), "");
    // Building the settings created the stored entry.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(kKey));
    EXPECT_EQ(engine::PlayerPrefs::GetString(kKey), "");
}

TEST_F(ABTest, FetchWaitsForTheAdNetworkAndAtLeastOneFrame) {
    BootStandIn& boot = Launch({{"readyAfter", nullptr}}, 3.0);
    EXPECT_FALSE(boot.done);
    EXPECT_FALSE(ABManager::isDataFetchComplete);
    EXPECT_EQ(ABManager::GetValueString("Revive_RVTest"), "");
}

TEST_F(ABTest, FetchTakesAFrameEvenWhenTheNetworkHasStarted) {
    ASSERT_NO_FATAL_FAILURE(Configure({{"kit", {{"readyAfter", 0}}}}));
    BootStandIn& boot = engine::CreateGameObject("boot").AddComponent<BootStandIn>();
    Frames(1);  // Start runs the routine up to its first wait
    EXPECT_FALSE(boot.done);
    Frames(1);
    EXPECT_TRUE(boot.done);
}

// The owner goes at 1, well before the logging is due near 5, and 7 is past that time. boot must
// not be used once its object is destroyed.
TEST_F(ABTest, DelayedLoggingIsDroppedWhenItsOwnerIsGone) {
    BootStandIn& boot = Launch({{"readyAfter", 0}, {"remote", {{"Revive_RVTest", "1"}}}}, 1.0);
    engine::Destroy(boot.gameObject());
    RunUntil(7.0);
    EXPECT_THAT(AbEvents(), IsEmpty());
}

// The fetched -1 is assigned just after the start and logs near 5; Custom is assigned at 0.5 and
// logs near 5.5, so it comes second. The kit event carries the raw text and goes out first. The
// dimension needs a number, which abc does not give, so that event has no dimension to match it.
TEST_F(ABTest, NonNumericStoredValueFailsAfterTheKitEvent) {
    Launch({{"readyAfter", 0}}, 0.5);
    ABManager::HardAB custom("Custom", true);
    custom.Assign_IfUnassigned("abc");
    RunUntil(6.0);
    ASSERT_EQ(AbEvents().size(), 2u);  // the fetched value's and this one
    EXPECT_EQ(AbEvents()[1]["param"], "Custom");
    EXPECT_EQ(AbEvents()[1]["value"], "abc");
    EXPECT_EQ(Records("ga.dimension").size(), 1u);  // only the fetched value's
    EXPECT_THAT(Lines(engine::LogLevel::Error),
                Contains("AB value \"abc\" of Custom is not a number"));
}

TEST_F(ABTest, VolatileSettingTakesEveryValue) {
    ABManager::HardAB sticky("Sticky");
    ABManager::HardAB changing("Changing", true);
    sticky.Assign_IfUnassigned("1");
    sticky.Assign_IfUnassigned("2");
    changing.Assign_IfUnassigned("1");
    changing.Assign_IfUnassigned("2");
    EXPECT_EQ(sticky.GetValue(), "1");
    EXPECT_EQ(changing.GetValue(), "2");
    EXPECT_EQ(sticky.key, "AB_KEY_Sticky");
}

// The mark itself belongs to the lower side: exactly 0.5 gives no revive. That number has an exact
// float form, so the edge does not depend on rounding.
TEST_F(ABTest, EventIdFollowsTheHalfwayMark) {
    EXPECT_EQ(ABManager::HardAB::GetEvenentID(1), "revive with RV");
    EXPECT_EQ(ABManager::HardAB::GetEvenentID(0.51f), "revive with RV");
    EXPECT_EQ(ABManager::HardAB::GetEvenentID(0.5f), "no revive");
    EXPECT_EQ(ABManager::HardAB::GetEvenentID(-1), "no revive");
}

struct GetterCase {
    const char* stored;
    int asInt;
    float asFloat;
    bool asBool;
};

class ABGetterTest : public ABTest, public ::testing::WithParamInterface<GetterCase> {};

TEST_P(ABGetterTest, TypedGettersConvertTheStoredText) {
    ABManager::GetABAccess("Revive_RVTest")->ForceSetValue(GetParam().stored);
    EXPECT_EQ(ABManager::GetValueString("Revive_RVTest"), GetParam().stored);
    EXPECT_EQ(ABManager::GetValueInt("Revive_RVTest"), GetParam().asInt);
    EXPECT_FLOAT_EQ(ABManager::GetValueFloat("Revive_RVTest"), GetParam().asFloat);
    EXPECT_EQ(ABManager::GetValueBool("Revive_RVTest"), GetParam().asBool);
}

// The int getter does not cut 2.5 down to 2 but gives 0, and it reads -1 as 0 where the float
// getter keeps it. The bool getter takes the word true in any letter case, but not 1. The cases
// are named by index, since 2.5 or an empty text cannot be part of a test name.
INSTANTIATE_TEST_SUITE_P(
    Texts, ABGetterTest,
    ::testing::Values(GetterCase{"1", 1, 1, false}, GetterCase{"-1", 0, -1, false},
                      GetterCase{"0", 0, 0, false}, GetterCase{"12", 12, 12, false},
                      GetterCase{"2.5", 0, 2.5f, false}, GetterCase{"true", 0, 0, true},
                      GetterCase{"TRUE", 0, 0, true}, GetterCase{"tRuE", 0, 0, true},
                      GetterCase{"false", 0, 0, false}, GetterCase{"yes", 0, 0, false},
                      GetterCase{"", 0, 0, false}));

TEST_F(ABTest, UnknownSettingIsReportedAndReadsAsDefaults) {
    EXPECT_EQ(ABManager::GetABAccess("Nope"), nullptr);
    EXPECT_EQ(ABManager::GetValueInt("Nope"), 0);
    EXPECT_EQ(ABManager::GetValueString("Nope"), "");
    EXPECT_FALSE(ABManager::GetValueBool("Nope"));
    EXPECT_THAT(Lines(engine::LogLevel::Error),
                Contains("ABManager: there is no A/B setting \"Nope\""));
}

// QA panel

class ABPanelTest : public ABTest {
  protected:
    struct Row {
        TestABDataChangeUI* ui;
        engine::Text* title;
        engine::Text* value;
        engine::Button* next;
        engine::Button* prev;
    };

    // Builds the panel as a scene would: a controller beside a hidden-at-start panel root.
    void MakePanel(int rows) {
        auto& panel = engine::CreateGameObject("ABPanel");
        auto& apply = engine::CreateGameObject("Apply", &panel.transform());
        controller = &engine::CreateGameObject("ABController").AddComponent<TestABController>();
        controller->root = &panel;
        controller->applyButton = &apply.AddComponent<engine::Button>();
        for (int i = 0; i < rows; ++i) {
            auto& object = engine::CreateGameObject("Row" + std::to_string(i), &panel.transform());
            auto make = [&](const char* name) -> engine::GameObject& {
                return engine::CreateGameObject(name, &object.transform());
            };
            Row row{&object.AddComponent<TestABDataChangeUI>(),
                    &make("Title").AddComponent<engine::Text>(),
                    &make("Value").AddComponent<engine::Text>(),
                    &make("Next").AddComponent<engine::Button>(),
                    &make("Prev").AddComponent<engine::Button>()};
            // No frame runs inside MakePanel, so the texts, buttons and module list are all
            // connected before the first one. The tests call it ahead of Launch for that reason.
            row.ui->typeTitleText = row.title;
            row.ui->valueText = row.value;
            row.ui->nextValueButton = row.next;
            row.ui->prevValueButton = row.prev;
            controller->modules.push_back(row.ui);
            this->rows.push_back(row);
        }
    }

    TestABController* controller = nullptr;
    std::vector<Row> rows;
};

// The silent server leaves -1, shown as No Data, the first of three choices, and two presses of
// next reach the last. The wait for the network is over by 1.0, yet done stays false while the
// pending flag is set. Apply clears the flag, and two frames are enough for the boot to go on.
TEST_F(ABPanelTest, PanelHoldsTheBootUntilTheTesterApplies) {
    MakePanel(1);
    BootStandIn& boot = Launch({{"readyAfter", 0.5}}, 1.0);
    EXPECT_FALSE(boot.done);
    EXPECT_TRUE(TestABController::isAB_trialValueSetupPending);
    EXPECT_TRUE(controller->root->activeSelf());
    EXPECT_THAT(Lines(engine::LogLevel::Info), Contains("AB Panel wait complete"));
    EXPECT_EQ(rows[0].title->text(), "Revive_RVTest");
    EXPECT_EQ(rows[0].value->text(), "No Data");
    rows[0].next->onClick.Invoke();
    rows[0].next->onClick.Invoke();
    EXPECT_EQ(rows[0].value->text(), "revive with RV");
    controller->applyButton->onClick.Invoke();
    EXPECT_EQ(engine::PlayerPrefs::GetString(kKey), "1");
    EXPECT_FALSE(controller->root->activeSelf());
    EXPECT_FALSE(TestABController::isAB_trialValueSetupPending);
    Frames(2);
    EXPECT_TRUE(boot.done);
    // The override itself sends nothing; the fetched assignment's delayed logging reads
    // the text stored when it fires, the tester's choice.
    RunUntil(7.0);
    ASSERT_EQ(AbEvents().size(), 1u);
    EXPECT_EQ(AbEvents()[0]["param"], "Revive_RVTest");
    EXPECT_EQ(AbEvents()[0]["value"], "1");
    EXPECT_EQ(Records("ga.dimension").at(0)["value"], "revive with RV");
}

// 7 is already stored, so the fetch leaves it, and as it matches no choice the index is -1. From
// there prev goes to the first choice, prev again wraps round to the last, and next wraps back to
// the first.
TEST_F(ABPanelTest, StoredValueOutsideTheChoicesShowsSilentServer) {
    engine::PlayerPrefs::SetString(kKey, "7");
    MakePanel(1);
    Launch({{"readyAfter", 0}}, 0.5);
    EXPECT_EQ(rows[0].ui->selectionIndex, -1);
    EXPECT_EQ(rows[0].value->text(), "server was silent");
    rows[0].prev->onClick.Invoke();  // from nothing, both directions start at the first choice
    EXPECT_EQ(rows[0].value->text(), "No Data");
    rows[0].prev->onClick.Invoke();
    EXPECT_EQ(rows[0].value->text(), "revive with RV");
    rows[0].next->onClick.Invoke();
    EXPECT_EQ(rows[0].value->text(), "No Data");
}

// With the index at -1 there is no choice to store, so apply must release the boot without writing
// anything.
TEST_F(ABPanelTest, ApplyWithoutAChoiceKeepsTheStoredValue) {
    engine::PlayerPrefs::SetString(kKey, "7");
    MakePanel(1);
    BootStandIn& boot = Launch({{"readyAfter", 0}}, 0.5);
    controller->OnApply();
    Frames(2);
    EXPECT_TRUE(boot.done);
    EXPECT_EQ(engine::PlayerPrefs::GetString(kKey), "7");
}

// There is one setting, so one row stays in modules. The spare rows are switched off and dropped
// from the list but not destroyed, so their pointers can still be read here.
TEST_F(ABPanelTest, RowsBeyondTheSettingsAreHiddenAndRemoved) {
    MakePanel(3);
    Launch({{"readyAfter", 0}}, 0.5);
    ASSERT_EQ(controller->modules.size(), 1u);
    EXPECT_EQ(controller->modules[0].get(), rows[0].ui);
    EXPECT_TRUE(rows[0].ui->gameObject().activeSelf());
    EXPECT_FALSE(rows[1].ui->gameObject().activeSelf());
    EXPECT_FALSE(rows[2].ui->gameObject().activeSelf());
}

TEST_F(ABPanelTest, PanelWithoutRowsNeverShowsNorHolds) {
    MakePanel(0);
    BootStandIn& boot = Launch({{"readyAfter", 0}}, 0.5);
    EXPECT_TRUE(boot.done);
    EXPECT_FALSE(controller->root->activeSelf());
    EXPECT_FALSE(TestABController::isAB_trialValueSetupPending);
    EXPECT_THAT(Lines(engine::LogLevel::Info), Not(Contains("AB Panel wait complete")));
}

// No launch runs here, so allSettings builds the settings before Load is given a name. Load fills
// what is absent: without values it uses 0 and 1 with titles of their own, and values without
// titles serve as their own titles.
TEST_F(ABPanelTest, RowLoadFallsBackToOnOffChoices) {
    MakePanel(1);
    ABManager::allSettings();
    rows[0].ui->Load("Revive_RVTest", {}, {});
    EXPECT_THAT(rows[0].ui->values, ElementsAre("0", "1"));
    EXPECT_THAT(rows[0].ui->titles, ElementsAre("disabled", "enabled"));
    rows[0].ui->Load("Revive_RVTest", {"a", "b"}, {});
    EXPECT_THAT(rows[0].ui->titles, ElementsAre("a", "b"));
}

TEST_F(ABPanelTest, ChoicesTableCoversTheKnownNames) {
    EXPECT_THAT(TestABController::ChoicesFor("example2_value_and_title").titles,
                ElementsAre("knife", "peeler", "lightsaber"));
    EXPECT_THAT(TestABController::ChoicesFor("example1_valuesonly").titles,
                ElementsAre("0", "1", "2"));
    EXPECT_THAT(TestABController::ChoicesFor("other").values, ElementsAre("0", "1"));
}

}  // namespace
}  // namespace QuorSdk::test
