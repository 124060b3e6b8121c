/*
 * Feeds level texts to LevelLoader and checks both the parsed result and the errors. Small helpers
 * assemble a valid level in which a test replaces one part, so that an error can be traced to that
 * part. One rich level checks that values and defaults arrive in the parsed structure. A table of
 * broken levels then pins the place and reason reported for each mistake, and the closing tests
 * check that several problems are reported together and that an unreadable file counts as an
 * error.
 */
#include "game/scenes/level_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace {

using ::testing::HasSubstr;

// A good level to break one piece at a time: `paths`, `finish` and `objects` replace the
// level's own when given.
std::string Level(const std::string& paths = "", const std::string& finish = "",
                  const std::string& objects = "[]") {
    // Joins raw JSON pieces without checking them, which is what lets a test put in broken ones.
    // The default path is straight and 50 units long, and the default finish lies 10 units beyond
    // its end. A test that moves the end of the last path must give a matching finish as well, or
    // the platform may be reported too.
    return R"({"name": "t", "paths": )" +
           (paths.empty()
                ? R"([{"anchors": [[0, 0, 0], [0, 0, 50]], "startDistance": 2, "endJumpPower": 3}])"
                : paths) +
           R"(, "finish": )" + (finish.empty() ? R"({"platform": [0, 0, 60]})" : finish) +
           R"(, "objects": )" + objects + "}";
}

std::string Objects(const std::string& object) {
    // The text is pasted between the brackets of the list, so it may hold several objects parted
    // by commas. They sit on the default path of 50 units, which sets the range for their
    // positions.
    return Level("", "", "[" + object + "]");
}

// Also fails the calling test if the text parses after all, so callers need not check that
// themselves. The file name given here is the one expected in the errors.
std::vector<LevelError> Errors(const std::string& text) {
    std::vector<LevelError> errors;
    EXPECT_FALSE(LevelLoader::Parse(text, "bad.json", errors).has_value());
    return errors;
}

TEST(LevelLoaderTest, ReadsAGoodLevel) {
    std::vector<LevelError> errors;
    // Covers both ways to describe a path. The first lists curve points, whose number must be 3n +
    // 1, here 4 for a single curve; the second lists anchors. The last path runs along +z and ends
    // at 70, with the platform 10 units beyond, as the finish rules demand. The hop height stands
    // on the first path because later ones may not have it.
    auto level = LevelLoader::Parse(
        Level(
            R"([{"points": [[0, 0, 0], [0, 0, 10], [0, 0, 20], [0, 0, 30]], "startDistance": 2, "endJumpPower": 4,
                   "width": 3, "stretches": [{"kind": "ice", "from": 5, "to": 10},
                                             {"kind": "gap", "from": 12, "to": 14, "left": -1.5, "right": 0}]},
                  {"anchors": [[0, 0, 40], [0, 0, 70]]}])",
            R"({"platform": [0, -1, 80], "tiles": 8, "startColor": "#FFFFFF", "endColor": [1, 0, 0]})",
            R"([{"kind": "gate", "at": 10, "x": -1, "effect": "dress+"},
                  {"kind": "saw", "path": 1, "at": 5, "movable": true, "blade": "Gyro"},
                  {"kind": "rival", "at": 20, "move": "MoveAlongX", "movementDistance": 2, "coins": 3}])"),
        "good.json", errors);
    ASSERT_TRUE(level) << (errors.empty() ? "" : errors.front().Describe());
    ASSERT_EQ(level->paths.size(), 2u);
    // The four points lie evenly on a straight line from 0 to 30, so the curve is 30 long; the
    // tolerance leaves room for a measured length.
    EXPECT_NEAR(level->paths[0].length, 30, 0.01);
    EXPECT_FLOAT_EQ(level->paths[0].endJumpPower, 4);
    EXPECT_FLOAT_EQ(level->paths[0].width, 3);
    ASSERT_EQ(level->paths[0].stretches.size(), 2u);
    EXPECT_EQ(level->paths[0].stretches[1].kind, SurfaceKind::Gap);
    // The ice stretch names no sides, so it takes half the width of 3 to the left of the centre
    // line.
    EXPECT_FLOAT_EQ(level->paths[0].stretches[0].left, -1.5f)
        << "a stretch spans the width unless it says";
    EXPECT_EQ(level->finish.tiles, 8);
    ASSERT_EQ(level->objects.size(), 3u);
    EXPECT_EQ(level->objects[0].Text("effect"), "dress+");
    // Fields that belong to one kind of object are read by name and type, while the path index is
    // a plain member.
    EXPECT_EQ(level->objects[1].path, 1);
    EXPECT_TRUE(level->objects[1].Bool("movable"));
    EXPECT_EQ(level->objects[2].Text("move"), "MoveAlongX");
    EXPECT_EQ(level->objects[2].Integer("coins"), 3);
}

// One broken level with the error it must cause. The place is compared whole, the reason as a part
// of the reported text. A place is a path into the JSON, such as /paths/0/width, or line and
// column when the text is not valid JSON. The first field also names the test, so it must differ
// from case to case.
struct BadCase {
    const char* what;
    std::string text;
    std::string place;
    std::string reason;
};

class BadLevelTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadLevelTest, IsRejectedWithThePlaceAndTheReason) {
    auto errors = Errors(GetParam().text);
    ASSERT_FALSE(errors.empty());
    // One matching error among those reported is enough, because a single mistake may lead to
    // further ones; each must still name the file.
    bool found = false;
    for (const auto& error : errors) {
        EXPECT_EQ(error.file, "bad.json");
        found = found || (error.place == GetParam().place &&
                          error.reason.find(GetParam().reason) != std::string::npos);
    }
    // Gathers the reported errors, so a failing case shows what the loader said instead of the
    // expected line.
    std::string all;
    for (const auto& error : errors) all += error.Describe() + "\n";
    EXPECT_TRUE(found) << "expected " << GetParam().place << ": " << GetParam().reason << "\ngot:\n"
                       << all;
}

// Most cases break one thing in an otherwise valid level. Some numbers sit close to a limit: three
// curve points fail because 3n + 1 allows 4 or 7, a start at 49.5 is refused although the path is
// 50 long, and a row of 10 coins from 40 with spacing 2 would end at 40 + 9 * 2 = 58. A platform
// at 30 lies 20 behind the path's end at 50. Cases whose last path does not end at 50 along z
// bring their own finish, so that the intended error is the one found.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLevelTest,
    ::testing::Values(
        BadCase{"broken JSON", "{\"paths\": [\n  {\"anchors\": ]}", "2:15",
                "not valid JSON: syntax error while parsing value"},
        BadCase{"number too large for a double", "{\"name\": \"big\",\n \"paths\": 1e400}", "2:15",
                "number overflow parsing '1e400'"},
        BadCase{"not an object", "[1, 2]", "/", "a level is a JSON object"},
        BadCase{"no chain", R"({"finish": {"platform": [0, 0, 10]}})", "/", "missing \"paths\""},
        BadCase{"empty chain", Level("[]"), "/paths", "the chain of paths is empty"},
        BadCase{"path without points", Level(R"([{"width": 3}])"), "/paths/0",
                "missing \"points\" or \"anchors\""},
        BadCase{"bad point count", Level(R"([{"points": [[0, 0, 0], [0, 0, 5], [0, 0, 10]]}])"),
                "/paths/0/points", "3n + 1"},
        BadCase{"point of two numbers", Level(R"([{"anchors": [[0, 0, 0], [0, 50]]}])"),
                "/paths/0/anchors/1", "three numbers"},
        BadCase{"wrong type", Level(R"([{"anchors": [[0, 0, 0], [0, 0, 50]], "width": "wide"}])"),
                "/paths/0/width", "expected a number, found a text"},
        BadCase{"width out of range",
                Level(R"([{"anchors": [[0, 0, 0], [0, 0, 50]], "width": 0}])"), "/paths/0/width",
                "out of range"},
        BadCase{"start past the end",
                Level(R"([{"anchors": [[0, 0, 0], [0, 0, 50]], "startDistance": 49.5}])"),
                "/paths/0/startDistance", "beyond where the path ends"},
        BadCase{
            "hop height on a later path",
            Level(
                R"([{"anchors": [[0, 0, 0], [0, 0, 50]]}, {"anchors": [[0, 0, 55], [0, 0, 90]], "endJumpPower": 2}])",
                R"({"platform": [0, 0, 100]})"),
            "/paths/1/endJumpPower", "only the first path's"},
        BadCase{
            "unknown stretch kind",
            Level(
                R"([{"anchors": [[0, 0, 0], [0, 0, 50]], "stretches": [{"kind": "lava", "from": 1, "to": 2}]}])"),
            "/paths/0/stretches/0/kind", "is not one of"},
        BadCase{
            "stretch backwards",
            Level(
                R"([{"anchors": [[0, 0, 0], [0, 0, 50]], "stretches": [{"kind": "ice", "from": 9, "to": 2}]}])"),
            "/paths/0/stretches/0", "\"from\" must be below \"to\""},
        BadCase{
            "stretch past the end",
            Level(
                R"([{"anchors": [[0, 0, 0], [0, 0, 50]], "stretches": [{"kind": "ice", "from": 9, "to": 80}]}])"),
            "/paths/0/stretches/0/to", "out of range"},
        BadCase{"unknown field",
                Level(R"([{"anchors": [[0, 0, 0], [0, 0, 50]], "starDistance": 2}])"),
                "/paths/0/starDistance", "unknown field"},
        BadCase{"no finish", R"({"paths": [{"anchors": [[0, 0, 0], [0, 0, 50]]}]})", "/",
                "missing \"finish\""},
        BadCase{"last path not along +z",
                Level(R"([{"anchors": [[0, 0, 0], [50, 0, 0]]}])", R"({"platform": [50, 0, 5]})"),
                "/paths/0", "heading along +z"},
        BadCase{"platform behind the end", Level("", R"({"platform": [0, 0, 30]})"),
                "/finish/platform", "0 to 40 units beyond"},
        BadCase{"bad colour", Level("", R"({"platform": [0, 0, 60], "endColor": "red"})"),
                "/finish/endColor", "is not a colour"},
        BadCase{"unknown object kind", Objects(R"({"kind": "dragon", "at": 3})"), "/objects/0/kind",
                "unknown object kind \"dragon\""},
        BadCase{"object without kind", Objects(R"({"at": 3})"), "/objects/0", "missing \"kind\""},
        BadCase{"object on a missing path", Objects(R"({"kind": "coin", "path": 3, "at": 3})"),
                "/objects/0/path", "out of range"},
        BadCase{"object past its path", Objects(R"({"kind": "coin", "at": 80})"), "/objects/0/at",
                "out of range"},
        BadCase{"gate without effect", Objects(R"({"kind": "gate", "at": 3})"), "/objects/0",
                "missing \"effect\""},
        BadCase{"bad effect", Objects(R"({"kind": "gate", "at": 3, "effect": "dress*"})"),
                "/objects/0/effect", "is not one of"},
        BadCase{"field of another kind",
                Objects(R"({"kind": "gate", "at": 3, "effect": "dress+", "coins": 2})"),
                "/objects/0/coins", "unknown field \"coins\" for a gate"},
        BadCase{"bool as number", Objects(R"({"kind": "saw", "at": 3, "movable": 1})"),
                "/objects/0/movable", "expected true or false"},
        BadCase{"rival coins out of range", Objects(R"({"kind": "rival", "at": 3, "coins": -1})"),
                "/objects/0/coins", "out of range"},
        BadCase{"coin row too long",
                Objects(R"({"kind": "coin", "at": 40, "count": 10, "spacing": 2})"),
                "/objects/0/count", "runs past the end"},
        BadCase{"gate row ends first", Objects(R"({"kind": "gates", "at": 30, "end": 20})"),
                "/objects/0/end", "must lie beyond"},
        BadCase{"curve keys out of order",
                Objects(R"({"kind": "hop", "at": 3, "curve": [[0, 1], [0.6, 2], [0.5, 0]]})"),
                "/objects/0/curve/2/0", "go up in t"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so other
        // characters become underscores: "broken JSON" turns into broken_JSON. Names must be
        // unique, so two descriptions may not differ in spaces or punctuation alone.
        std::string name;
        // The cast below is needed because isalnum is undefined for negative values, which a plain
        // char can hold.
        for (char c : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(LevelLoaderTest, ReportsEveryProblemNotOnlyTheFirst) {
    // Two objects with one mistake each: a position below zero and an unknown kind. The loader
    // must carry on after the first and report them in the order of the objects.
    auto errors = Errors(
        Objects(R"({"kind": "gate", "at": -1, "effect": "dress+"}, {"kind": "nope", "at": 1})"));
    ASSERT_EQ(errors.size(), 2u);
    // Pins the full wording of an error: file, place and reason, with the range taken from the
    // path's length of 50.
    EXPECT_EQ(errors[0].Describe(), "bad.json: /objects/0/at: -1 is out of range 0 to 50");
    EXPECT_EQ(errors[1].place, "/objects/1/kind");
}

TEST(LevelLoaderTest, AFileThatCannotBeReadIsAnError) {
    std::vector<LevelError> errors;
    // A file that cannot be opened gives no level and exactly one error, with no parse errors on
    // top.
    EXPECT_FALSE(LevelLoader::LoadFile("/nonexistent/level.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].reason, "cannot be read");
}

}  // namespace
