// The registrations of the track-object kinds: the level format's kinds are all there, each
// once, with sane defaults and ranges; an entry made from a registration alone (what a level
// generator does) loads and builds; and the level docs list exactly the registered kinds.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "engine/path/bezier_path.h"
#include "game/scenes/level_loader.h"
#include "game/scenes/track_objects.h"
#include "game/scenes/track_objects/track_object_kind.h"
#include "run_fixture.h"
#include "track_fixture.h"

namespace track_test {
namespace {

// The set folds repeated names together, so a kind registered twice does not show here and has to
// be caught by comparing sizes.
std::set<std::string> KindNames() {
    std::set<std::string> names;
    for (const TrackObjectKind& kind : TrackObjectKinds()) names.insert(kind.name);
    return names;
}

TEST(TrackObjectKinds, TheLevelFormatsKindsAreEachRegisteredOnce) {
    const std::set<std::string> expected = {
        "bystander", "cloud",   "coin",  "damper", "gate",     "gates", "glow",    "hop",
        "log",       "ragdoll", "rival", "rotate", "rotation", "saw",   "spinner", "swing"};
    EXPECT_EQ(KindNames(), expected);
    // KindNames would hide a second registration of the same name, so the registry's own size is
    // held against the 16 expected names as well.
    EXPECT_EQ(TrackObjectKinds().size(), expected.size());
    EXPECT_EQ(FindTrackObjectKind("dragon"), nullptr);
    ASSERT_NE(FindTrackObjectKind("saw"), nullptr);
    EXPECT_EQ(FindTrackObjectKind("saw")->name, "saw");
}

TEST(TrackObjectKinds, DefaultsLieInTheirRanges) {
    for (const TrackObjectKind& kind : TrackObjectKinds()) {
        EXPECT_TRUE(kind.build) << kind.name;
        for (const FieldSpec& field : kind.fields) {
            SCOPED_TRACE(kind.name + "." + field.name);
            EXPECT_LE(field.low, field.high);
            switch (field.type) {
                case FieldType::Number:
                    // The bounds of a field measured along the path depend on the length of that
                    // path, which a registration alone cannot know, so its default is not checked.
                    if (!field.withinPath) {
                        // std::get throws when the variant holds another type, so a Number field
                        // whose default was registered as an int fails here too.
                        EXPECT_GE(std::get<float>(field.fallback), field.low);
                        EXPECT_LE(std::get<float>(field.fallback), field.high);
                    }
                    break;
                case FieldType::Integer:
                    EXPECT_GE(std::get<int>(field.fallback), field.low);
                    EXPECT_LE(std::get<int>(field.fallback), field.high);
                    break;
                case FieldType::Choice:
                    // BoldEntry takes the last choice, and back() on an empty vector is undefined
                    // behaviour.
                    EXPECT_FALSE(field.choices.empty());
                    break;
                default:
                    break;
            }
        }
    }
}

// The JSON of an entry holding the registration's required fields and, for every other
// field, the top of its range: what a generator writing the boldest entry would write.
nlohmann::json BoldEntry(const TrackObjectKind& kind, float at, float pathLength) {
    nlohmann::json entry = {{"kind", kind.name}, {"at", at}};
    for (const FieldSpec& field : kind.fields) {
        float high = field.withinPath ? pathLength : field.high;
        switch (field.type) {
            case FieldType::Number:
                // A spot along the path is set ten units past the entry, 15 for an entry at 5, so
                // the path must reach at least that far.
                entry[field.name] = field.withinPath ? at + 10 : high;
                break;
            case FieldType::Integer:
                // A row of coins must end on its path.
                entry[field.name] = kind.name == "coin" ? 1 : static_cast<int>(high);
                break;
            case FieldType::Choice:
                entry[field.name] = field.choices.back();
                break;
            case FieldType::Vector:
                entry[field.name] = {field.low, high / 2, high};
                break;
            default:
                // A field type without a sample is left out of the entry. That is only a failure
                // when the field is required, because the entry could not be complete without it.
                if (field.required) ADD_FAILURE() << "no sample for " << field.name;
                break;
        }
    }
    return entry;
}

// GoogleTest does not let TEST and TEST_F share one suite name, so the test that needs a world
// gets a suite of its own.
class TrackObjectKindsBuildTest : public TrackTest {};

TEST_F(TrackObjectKindsBuildTest, AnEntryMadeFromTheRegistrationLoadsAndBuilds) {
    nlohmann::json objects = nlohmann::json::array();
    // Entries are pushed in registration order, which the comparison of the first object's kind
    // below relies on.
    for (const TrackObjectKind& kind : TrackObjectKinds())
        objects.push_back(BoldEntry(kind, 5, 60));
    std::vector<LevelError> errors;
    auto level =
        LevelLoader::Parse(run_test::StraightLevel(60, objects.dump()), "bold.json", errors);
    // The errors are reported before the assertion on the level, so a failed load still tells
    // which entries were refused.
    for (const LevelError& error : errors) ADD_FAILURE() << error.Describe();
    ASSERT_TRUE(level);
    ASSERT_EQ(level->objects.size(), TrackObjectKinds().size());
    EXPECT_EQ(level->objects[0].kind, TrackObjectKinds()[0].name);

    engine::GameObject& pathObject = Make("Path");
    auto& path =
        pathObject.AddComponent<engine::PathCreator>(engine::BezierPath(level->paths[0].points));
    engine::Transform* parent = &Make("TrackObjects").transform();
    // Each entry must add exactly one child to the parent, even a kind that lays out a row, or the
    // count below is off.
    for (const ObjectData& object : level->objects) TrackObjects::Build(object, {&path}, parent);
    EXPECT_EQ(parent->childCount(), static_cast<int>(level->objects.size()));
    Frames(3);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

TEST(TrackObjectKinds, AFieldOutsideItsRangeIsRejectedWithItsPlace) {
    for (const TrackObjectKind& kind : TrackObjectKinds())
        for (const FieldSpec& field : kind.fields) {
            if (field.type != FieldType::Number || field.withinPath) continue;
            SCOPED_TRACE(kind.name + "." + field.name);
            nlohmann::json entry = BoldEntry(kind, 5, 60);
            // The value lies above the range whatever the sign of the bound: 10 gives 21, 0 gives
            // 1 and -4 gives 1. Adding the magnitude also keeps the step from being lost to float
            // rounding when the bound is large.
            entry[field.name] = field.high + 1 + std::abs(field.high);
            std::vector<LevelError> errors;
            EXPECT_FALSE(LevelLoader::Parse(run_test::StraightLevel(60, "[" + entry.dump() + "]"),
                                            "f", errors));
            // The rest of the entry stays valid, so the one changed field must account for the
            // only error.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].place, "/objects/0/" + field.name);
            EXPECT_NE(errors[0].reason.find("is out of range"), std::string::npos);
        }
}

TEST(TrackObjectKinds, TheLevelDocsListExactlyTheRegisteredKinds) {
    std::ifstream in(std::string(PIROUETTE_TEST_DATA) + "/../docs/levels.md");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    std::set<std::string> documented;
    // A documented kind is a table row whose first cell is a lower-case name in backticks. The
    // leading newline ties the match to the start of a line.
    std::regex row("\\n\\| `([a-z]+)` \\|");
    std::string all = text.str();
    // Tables before this phrase are cut off. If the phrase is reworded in the docs, find returns
    // npos and substr throws, which fails the test.
    std::string objects = all.substr(all.find("and the fields of its kind"));
    // The iterator keeps references into the string and the regex, so both are named variables
    // that outlive the loop. The default-built `end` marks the end of the matches.
    for (std::sregex_iterator it(objects.begin(), objects.end(), row), end; it != end; ++it)
        documented.insert((*it)[1]);
    EXPECT_EQ(documented, KindNames());
}

}  // namespace
}  // namespace track_test
