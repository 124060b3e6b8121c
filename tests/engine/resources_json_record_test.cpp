// Reading records from JSON through their field tables.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/resources/json_record.h"

namespace engine {
namespace {

enum class Environment { Sandbox = 0, Production = 1 };
// The parameter has no name because only its type matters: it selects the overload that belongs to
// this enum.
constexpr auto EnumNames(Environment) {
    return std::array{EnumName{Environment::Sandbox, "Sandbox"},
                      EnumName{Environment::Production, "Production"}};
}

// The defaults are neither zero nor empty, so a member that kept its default can be told from one
// that was reset.
struct Part {
    int count = 1;
    std::string label = "none";
    // Pairs each JSON name with a pointer to the member it fills. A member missing from this table
    // would not be read.
    static constexpr auto Fields() {
        return std::tuple{Field{"count", &Part::count}, Field{"label", &Part::label}};
    }
};

class Settings {
  public:
    bool enabled() const { return _enabled; }

    int _worldIndex = 1;
    float _delay = 0;
    std::string _token;
    Environment _environment = Environment::Sandbox;
    // Starts with one element so that a read which appends shows up: [1, 2] must give 1, 2 and not
    // 9, 1, 2.
    std::vector<int> levels{9};
    Part part;
    std::vector<Part> parts;
    Color tint{0, 1, 1, 1};
    std::uint8_t small = 0;
    std::string note;

    static constexpr auto Fields() {
        // Private members are listed too: the table lives inside the class.
        return std::tuple{Field{"_enabled", &Settings::_enabled},
                          Field{"_worldIndex", &Settings::_worldIndex},
                          Field{"_delay", &Settings::_delay},
                          Field{"_token", &Settings::_token},
                          Field{"_environment", &Settings::_environment},
                          Field{"levels", &Settings::levels},
                          Field{"part", &Settings::part},
                          Field{"parts", &Settings::parts},
                          Field{"tint", &Settings::tint},
                          Field{"small", &Settings::small},
                          Field{"note", &Settings::note}};
    }

  private:
    // Can be named in Fields because that function is a member of the class; the tests read it
    // through enabled().
    bool _enabled = false;
};

// The world-time reply: one text member, the rest of the reply ignored.
struct TimeData {
    // With no constructors declared, the struct can be filled as TimeData{"before"}, which the
    // tests use to see whether a failed read touched it.
    std::string datetime;
    static constexpr auto Fields() { return std::tuple{Field{"datetime", &TimeData::datetime}}; }
};

TEST(ResourcesJsonRecord, ReadsEveryKindOfFieldByName) {
    LogCapture log;
    Settings settings;
    // Covers every member but "note". The delay is written as the integer 2 for a float, 255 is
    // the largest value its 8-bit member holds, and "unknown" has no field in the table.
    bool ok = ParseJsonRecord(R"({
        "_enabled": true, "_worldIndex": -4, "_delay": 2, "_token": "abc",
        "_environment": "Production", "levels": [1, 2], "part": {"label": "solo"},
        "parts": [{"count": 3}, {"label": "b"}], "tint": {"r": 0.5, "g": 0.25},
        "small": 255, "unknown": {"deep": [1]}})",
                              settings, "inline");
    EXPECT_TRUE(ok);
    // Neither the unknown member nor the absent ones count as problems, so nothing is logged.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(settings.enabled());
    EXPECT_EQ(settings._worldIndex, -4);
    EXPECT_FLOAT_EQ(settings._delay, 2.0f);
    EXPECT_EQ(settings._token, "abc");
    EXPECT_EQ(settings._environment, Environment::Production);
    EXPECT_THAT(settings.levels, ::testing::ElementsAre(1, 2));
    EXPECT_EQ(settings.part.count, 1);  // absent members keep their defaults
    EXPECT_EQ(settings.part.label, "solo");
    ASSERT_EQ(settings.parts.size(), 2u);
    EXPECT_EQ(settings.parts[0].count, 3);
    EXPECT_EQ(settings.parts[0].label, "none");
    EXPECT_EQ(settings.parts[1].label, "b");
    // Only r and g are given; b and a keep the 1 they have in the default tint.
    EXPECT_EQ(settings.tint, Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(settings.small, 255);
}

TEST(ResourcesJsonRecord, EnumsReadByNameOrByNumber) {
    Settings byNumber;
    // The number is the enum's own value, so 1 is Production. Reading by name is covered by the
    // test above.
    EXPECT_TRUE(ParseJsonRecord(R"({"_environment": 1})", byNumber, "inline"));
    EXPECT_EQ(byNumber._environment, Environment::Production);
    EXPECT_EQ(NameOf(Environment::Production), "Production");
}

struct BadField {
    const char* json;      // merged with a good "note" member
    const char* field;     // the field named in the error
    const char* fragment;  // what the error says about it
};

// Names the case in test listings by its JSON.
void PrintTo(const BadField& bad, std::ostream* out) {
    *out << bad.json;
}

class ResourcesJsonRecordBadField : public ::testing::TestWithParam<BadField> {};

TEST_P(ResourcesJsonRecordBadField, LogsSourceAndFieldKeepsDefaultReadsTheRest) {
    const BadField& bad = GetParam();
    LogCapture log;
    Settings settings;
    // The case supplies a bare member, so the braces and the good neighbour are added here:
    // "small": 256 becomes {"small": 256, "note": "read anyway"}.
    std::string text = std::string("{") + bad.json + R"(, "note": "read anyway"})";
    EXPECT_FALSE(ParseJsonRecord(text, settings, "settings.json"));

    ASSERT_EQ(log.lines().size(), 1u) << text;
    // Exactly one line is expected, so one bad field must not set off further errors.
    const auto& line = log.lines()[0];
    EXPECT_EQ(line.level, LogLevel::Error);
    EXPECT_THAT(line.text, ::testing::HasSubstr("settings.json"));
    // The quotes are part of the match, so an error that names 'part' does not pass for one about
    // 'part.count'.
    EXPECT_THAT(line.text, ::testing::HasSubstr(std::string("'") + bad.field + "'"));
    EXPECT_THAT(line.text, ::testing::HasSubstr(bad.fragment));
    EXPECT_EQ(settings.note, "read anyway");

    // A fresh record supplies the expected values, so the checks still hold if a default is
    // changed.
    Settings defaults;
    EXPECT_EQ(settings.enabled(), defaults.enabled());
    EXPECT_EQ(settings._worldIndex, defaults._worldIndex);
    EXPECT_EQ(settings._delay, defaults._delay);
    EXPECT_EQ(settings._token, defaults._token);
    EXPECT_EQ(settings._environment, defaults._environment);
    // For [1, "two", 3] the list must still be the default 9: one bad element rejects the whole
    // list, and the 1 read before it is not kept.
    EXPECT_EQ(settings.levels, defaults.levels);
    EXPECT_EQ(settings.part.count, defaults.part.count);
    EXPECT_EQ(settings.tint, defaults.tint);
    EXPECT_EQ(settings.small, defaults.small);
}

// The number cases sit beyond what the member can hold: 5000000000 is above 2147483647, 256 and -1
// are just outside 0 to 255, and 1e300 is far above the largest float, about 3.4e38. Nested
// problems are named by their path, such as levels[1], counted from zero, or part.count.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourcesJsonRecordBadField,
    ::testing::Values(
        BadField{R"("_enabled": "yes")", "_enabled", "should be true or false"},
        BadField{R"("_enabled": 1)", "_enabled", "should be true or false"},
        BadField{R"("_worldIndex": 2.5)", "_worldIndex", "should be an integer"},
        BadField{R"("_worldIndex": 5000000000)", "_worldIndex", "out of range"},
        BadField{R"("small": 256)", "small", "out of range"},
        BadField{R"("small": -1)", "small", "out of range"},
        BadField{R"("_delay": "soon")", "_delay", "should be a number"},
        BadField{R"("_delay": 1e300)", "_delay", "out of range"},
        BadField{R"("_token": 12)", "_token", "should be text"},
        BadField{R"("_token": null)", "_token", "but is null"},
        BadField{R"("_environment": "Staging")", "_environment", "not one of Sandbox, Production"},
        BadField{R"("_environment": 7)", "_environment", "not one of"},
        BadField{R"("_environment": true)", "_environment", "should be a name or a number"},
        BadField{R"("levels": [1, "two", 3])", "levels[1]", "should be an integer"},
        BadField{R"("levels": 3)", "levels", "should be a list"},
        BadField{R"("part": {"count": "x"})", "part.count", "should be an integer"},
        BadField{R"("part": "x")", "part", "should be an object"},
        BadField{R"("tint": [1, 0, 0, 1])", "tint", "should be an object"}));

TEST(ResourcesJsonRecord, BadNestedFieldKeepsOnlyItsOwnDefault) {
    LogCapture log;
    Settings settings;
    EXPECT_FALSE(ParseJsonRecord(R"({"part": {"count": "x", "label": "kept"}})", settings, "s"));
    EXPECT_EQ(settings.part.count, 1);
    // Unlike a list with a bad element, an object with a bad member keeps what could be read from
    // the others.
    EXPECT_EQ(settings.part.label, "kept");
}

TEST(ResourcesJsonRecord, TextThatIsNotAJsonObjectFails) {
    // The texts are empty, cut off, not JSON at all, or valid JSON whose top level is a list or a
    // string. All of them must fail with one logged line that starts with the source.
    for (const char* text : {"", "{\"datetime\": ", "<html>busy</html>", "[1, 2]", "\"text\""}) {
        LogCapture log;
        TimeData data{"before"};
        EXPECT_FALSE(ParseJsonRecord(text, data, "http://time.test/api/ip")) << text;
        EXPECT_EQ(data.datetime, "before");
        ASSERT_EQ(log.lines().size(), 1u) << text;
        EXPECT_THAT(log.lines()[0].text, ::testing::StartsWith("http://time.test/api/ip: "));
    }
}

TEST(ResourcesJsonRecord, MalformedTextNamesWhereItBroke) {
    LogCapture log;
    TimeData data;
    EXPECT_FALSE(ParseJsonRecord("{\n\"datetime\": x}", data, "reply"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not valid JSON"));
    EXPECT_TRUE(log.Contains("line 2"));
}

TEST(ResourcesJsonRecord, ANumberTooLargeForADoubleKeepsTheDefaults) {
    LogCapture log;
    TimeData data{"before"};
    // 1e400 is beyond the largest double, about 1.8e308. The number belongs to a member the record
    // does not have, and "datetime" before it is good, yet the whole text is refused and "before"
    // stays.
    EXPECT_FALSE(ParseJsonRecord("{\"datetime\": \"now\",\n \"unixtime\": 1e400}", data, "reply"));
    EXPECT_EQ(data.datetime, "before");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "reply: number overflow parsing '1e400' at line 2"));
}

TEST(ResourcesJsonRecord, WorldTimeReplyReadsItsDatetimeAndIgnoresTheRest) {
    LogCapture log;
    TimeData data;
    // The time is read as plain text, so the fraction and the offset come through unchanged.
    EXPECT_TRUE(ParseJsonRecord(R"({"abbreviation": "EET", "datetime":
        "2021-03-04T05:06:07.123456+02:00", "day_of_week": 4, "dst": false})",
                                data, "reply"));
    EXPECT_EQ(data.datetime, "2021-03-04T05:06:07.123456+02:00");
    EXPECT_TRUE(log.lines().empty());
}

TEST(ResourcesJsonRecord, ReplyWithoutTheMemberLeavesTheDefault) {
    TimeData data;
    // A missing member is not an error: the read succeeds, and a caller that needs the time has to
    // check for an empty text itself.
    EXPECT_TRUE(ParseJsonRecord(R"({"utc_offset": "+02:00"})", data, "reply"));
    EXPECT_EQ(data.datetime, "");
}

}  // namespace
}  // namespace engine
