/*
 * Checks how controller and rig files are read, both for the files shipped with the game and for
 * broken ones written on the spot. The shipped controllers must load without a single log line and
 * contain the states the dancers ask for. Bad input has two outcomes: a file that can't be read as
 * a JSON object gives no controller, while a bad entry inside a readable one is logged and
 * replaced by a fallback or left out. LogCapture collects the messages, so the tests can check
 * that each problem is reported and names its source.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// What the dancers ask of their two state players.
const char* const kBodyStates[] = {"spin1", "spin2", "spin3", "walk", "idle", "kickL",
                                   "kickR", "kickD", "hit",   "fall", "jump"};
const char* const kTutuStates[] = {"spin1", "walk",  "fall", "hit",  "kickL",
                                   "kickR", "kickD", "jump", "land", "dead"};
// These names are looked up below without a check for -1, so a name added here must also be in
// both lists above, where a missing state stops the test first.
const char* const kOneShots[] = {"kickL", "kickR", "kickD", "hit", "fall"};

// The parameter is the controller's path. Adding a path to the instantiation below runs the whole
// set of checks on that file.
class ShippedController : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedController, LoadsCleanlyWithEveryStateTheDancersUse) {
    // The capture has to exist before Load, or messages from loading would be missed.
    LogCapture log;
    auto controller = AnimatorController::Load(GetParam());
    ASSERT_NE(controller, nullptr);
    for (const auto& line : log.lines()) ADD_FAILURE() << line.text;
    EXPECT_FALSE(controller->rig()->bones().empty());

    bool tutu = std::string(GetParam()).find("tutu") != std::string::npos;
    for (const char* name :
         tutu ? std::vector<const char*>(std::begin(kTutuStates), std::end(kTutuStates))
              : std::vector<const char*>(std::begin(kBodyStates), std::end(kBodyStates))) {
        int index = controller->FindState(name);
        // ASSERT stops here when the state is missing, because -1 must not be used as an index on
        // the next line.
        ASSERT_GE(index, 0) << name;
        EXPECT_GE(controller->states()[index].clip, 0) << name << " has a clip";
    }
    // One-shots return to the first spin by themselves.
    int spin1 = controller->FindState("spin1");
    for (const char* name : kOneShots) {
        // The exit is stored as a state index, so it is compared with the index of spin1 and not
        // with its name.
        const AnimatorState& state = controller->states()[controller->FindState(name)];
        EXPECT_FALSE(state.loop) << name;
        EXPECT_EQ(state.exit, spin1) << name;
    }
    // Spins take their speed from "spin_speed".
    int spinSpeed = controller->FindParameter("spin_speed");
    ASSERT_GE(spinSpeed, 0);
    // rfind with position 0 matches only at the very start of the name, so this picks spin1, spin2
    // and the like, and new spins are covered without a change here.
    for (const auto& state : controller->states())
        if (state.name.rfind("spin", 0) == 0) {
            EXPECT_TRUE(state.loop) << state.name;
            EXPECT_EQ(state.speedParameter, spinSpeed) << state.name;
        }
    // Loading a path again must return the same shared object, not an equal copy.
    EXPECT_EQ(AnimatorController::Load(GetParam()), controller) << "one object per path";
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedController,
                         ::testing::Values("anim/dancer_body_controller.json",
                                           "anim/tutu_controller.json"));

class ControllerFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name give each test its own folder, so tests running side by
        // side don't remove each other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("anim_controller_test_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string Write(const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before the path is returned.
        std::ofstream(folder / name) << text;
        return (folder / name).string();
    }
    std::filesystem::path folder;
    LogCapture log;
};

TEST_F(ControllerFiles, UnreadableFilesAreLoggedWithTheirNameAndGiveNothing) {
    struct Case {
        const char* text;  // null: no file at all
        const char* logged;
    };
    int n = 0;
    for (Case c : {Case{nullptr, "cannot open"}, Case{"{\"states\": [", "not valid JSON"},
                   Case{"[1, 2]", "not an object"}}) {
        // Each case has its own file name, which the log check below looks for.
        std::string name = "bad" + std::to_string(n++) + ".json";
        // Without text the path is built but nothing is written, which gives the case of a file
        // that can't be opened.
        std::string path = c.text ? Write(name, c.text) : (folder / name).string();
        log.Clear();
        EXPECT_EQ(AnimatorController::Load(path), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << c.logged;
        EXPECT_TRUE(log.Contains(name)) << "names the file";
    }
}

TEST_F(ControllerFiles, TheRigIsReadFromBesideTheControllerAndMayNotLeaveItsFolder) {
    // The rig has to be on disk first, because loading the controller reads it straight away.
    Write("body_rig.json", R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "root"}]})");
    auto controller = AnimatorController::Load(Write("body.json", R"({"rig": "body_rig.json",
        "states": [{"name": "wave", "clip": "wave", "length": 1}],
        "clips": {"wave": {"channels": [{"bone": "arm", "property": "rotation.z",
                                         "wave": {"amplitude": 30}}]}}})"));
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->rig()->bones().size(), 2u);
    // The channel survives only if its bone "arm" was found, so this also shows that the rig was
    // loaded before the clips were matched to it.
    EXPECT_EQ(controller->clips()[0].channels().size(), 1u);
    EXPECT_TRUE(log.lines().empty());

    // One path climbs out of the folder and the other is absolute.
    for (const char* rig : {"../body_rig.json", "/etc/passwd"}) {
        log.Clear();
        nlohmann::json json = {{"rig", rig}, {"states", nlohmann::json::array()}};
        // The null rig makes Parse go by the "rig" entry, and the last argument tells it which
        // folder that entry is relative to.
        auto escaped = AnimatorController::Parse(json, "escape", nullptr, folder / "escape.json");
        EXPECT_TRUE(log.Contains(LogLevel::Error, "same folder")) << rig;
        // A refused rig still gives a controller, with an empty rig in it and not a null one.
        EXPECT_TRUE(escaped->rig()->bones().empty());
    }
}

TEST_F(ControllerFiles, BadEntriesAreLoggedAndFallBack) {
    auto rig = std::make_shared<Rig>("r");
    // This rig has a single bone, so a channel for any other bone has nothing to move.
    rig->AddBone("root", "", {});
    struct Case {
        const char* json;
        const char* logged;
        void (*check)(const AnimatorController&);
    };
    // Each case holds one broken piece of JSON, a part of the expected message and a check of the
    // fallback. A bad length becomes 1, and an unknown exit or clip becomes -1. In the channel
    // case the unknown bone, the unknown property and the key with text each cost their channel,
    // which leaves one of four.
    const Case cases[] = {
        {R"({"states": [{"name": "a", "length": -2}], "clips": {"a": {}}})",
         "\"length\" must be above 0",
         [](const AnimatorController& c) { EXPECT_FLOAT_EQ(c.states()[0].length, 1); }},
        {R"({"states": [{"name": "a", "length": "long"}], "clips": {"a": {}}})",
         "not a finite number",
         [](const AnimatorController& c) { EXPECT_FLOAT_EQ(c.states()[0].length, 1); }},
        {R"({"states": [{"name": "a", "loop": false, "exit": "b"}], "clips": {"a": {}}})",
         "exit \"b\" is not a state",
         [](const AnimatorController& c) { EXPECT_EQ(c.states()[0].exit, -1); }},
        {R"({"states": [{"name": "a", "speedParameter": "pace"}], "clips": {"a": {}}})",
         "\"pace\" is not declared",
         [](const AnimatorController& c) {
             // An undeclared parameter is added with a default of 1, so the state plays at its
             // normal speed until a caller sets another value.
             ASSERT_GE(c.FindParameter("pace"), 0);
             EXPECT_FLOAT_EQ(c.parameters()[c.FindParameter("pace")].defaultValue, 1);
             EXPECT_EQ(c.states()[0].speedParameter, c.FindParameter("pace"));
         }},
        {R"({"states": [{"name": "a"}], "clips": {"a": {"channels": [
             {"bone": "tail", "property": "rotation.x", "keys": [[0, 1]]},
             {"bone": "root", "property": "colour", "keys": [[0, 1]]},
             {"bone": "root", "property": "rotation.y", "keys": [[0, "x"]]},
             {"bone": "root", "property": "position.y", "keys": [[0, 1]]}]}}})",
         "no bone \"tail\"",
         [](const AnimatorController& c) { EXPECT_EQ(c.clips()[0].channels().size(), 1u); }},
        {R"({"defaultState": "z", "states": [{"name": "a"}, {"name": "a"}], "clips": {"a": {}}})",
         "used twice",
         [](const AnimatorController& c) {
             // The second "a" is dropped and the first kept. The default "z" doesn't exist, so the
             // first state takes its place.
             EXPECT_EQ(c.states().size(), 1u);
             EXPECT_EQ(c.defaultState(), 0);
         }},
        {R"({"states": [{"name": "a", "clip": "gone"}]})", "no clip \"gone\"",
         [](const AnimatorController& c) { EXPECT_EQ(c.states()[0].clip, -1); }},
        {R"({"states": {"name": "a"}})", "\"states\" is not a list",
         [](const AnimatorController& c) { EXPECT_TRUE(c.states().empty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The cases share one log, so it is emptied before each parse.
        log.Clear();
        auto controller = AnimatorController::Parse(nlohmann::json::parse(c.json), "case", rig);
        ASSERT_NE(controller, nullptr);
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        EXPECT_TRUE(log.Contains("\"case\"")) << "names the source";
        c.check(*controller);
    }
}

TEST(RigFile, BonesNeedANameAndAParentListedBeforeThem) {
    LogCapture log;
    // Of the six entries three remain: root, hip and arm at 0, 1 and 2. The leg is dropped because
    // its parent comes later in the list, the fourth entry has no name, and the second root
    // repeats one.
    auto rig = Rig::Parse(nlohmann::json::parse(R"({"bones": [
        {"name": "root"}, {"name": "leg", "parent": "hip"}, {"name": "hip", "parent": "root",
        "position": [0, 1, 0], "rotation": [0, 90, 0]}, {"parent": "root"}, {"name": "root"},
        {"name": "arm", "parent": "hip", "position": [1, "x", 0]}]})"),
                          "rig file");
    ASSERT_EQ(rig->bones().size(), 3u);
    EXPECT_EQ(rig->IndexOf("leg"), -1);
    // Parents are stored as indices. Since a parent must be listed first, its index is lower than
    // that of its child.
    EXPECT_EQ(rig->bones()[1].parent, 0);
    EXPECT_FLOAT_EQ(rig->bones()[1].rest.position.y, 1);
    // One bad number discards the whole position: the valid x of 1 is lost too, but the arm itself
    // stays.
    EXPECT_EQ(rig->bones()[2].rest.position, Vector3(0));
    EXPECT_TRUE(log.Contains("parent \"hip\""));
    EXPECT_TRUE(log.Contains("has no name"));
    EXPECT_TRUE(log.Contains("appears twice"));
    EXPECT_TRUE(log.Contains("three finite numbers"));
}

}  // namespace
}  // namespace engine
