// The preferences' single-text form, as the browser's store keeps it.
#include "engine/prefs/prefs_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(PrefsJsonTest, EveryKindReadsBackAsWritten) {
    // The values are picked for what a text form can lose: the lowest int, -2147483648, sits at
    // the very end of its range, 0.1f compares equal only if enough digits are written, and the
    // name holds quotes and a character outside ASCII.
    std::vector<PrefEntry> entries = {{"coins", 120},
                                      {"lowest", std::numeric_limits<int>::min()},
                                      {"ratio", 0.1f},
                                      {"name", std::string("Odette \"swan\" ✓")}};
    std::string error;
    auto back = ParsePrefsJson(PrefsToJson(entries), &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->size(), entries.size());
    // Entries are looked up by key, so their order in the text is left open; the equal sizes
    // checked above rule out extra ones.
    for (const auto& entry : entries) {
        auto it = std::find_if(back->begin(), back->end(),
                               [&](const PrefEntry& e) { return e.key == entry.key; });
        ASSERT_NE(it, back->end()) << entry.key;
        EXPECT_EQ(it->value, entry.value) << entry.key;
    }
}

TEST(PrefsJsonTest, ANanFloatStaysAFloat) {
    std::string error;
    auto back =
        ParsePrefsJson(PrefsToJson({{"odd", std::numeric_limits<float>::quiet_NaN()}}), &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->size(), 1u);
    // JSON has no number for NaN, so the kind has to survive separately from the value. NaN is
    // also unequal to itself, which is why the value is tested with isnan.
    ASSERT_TRUE(std::holds_alternative<float>(back->front().value));
    EXPECT_TRUE(std::isnan(std::get<float>(back->front().value)));
}

TEST(PrefsJsonTest, DamagedTextsAreRefusedWithAReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The first four texts fail as a whole and the other six at one entry, whose quoted key the
    // reason must contain. 4294967296 is 2 to the 32nd, too large for an int.
    for (const Case& c : {
             Case{"", "not a preferences object"},
             Case{"{\"version\":1,\"entries\":{\"level\":", "not a preferences object"},
             Case{"[1,2]", "not a preferences object"},
             Case{"{\"version\":1}", "not a preferences object"},
             Case{"{\"entries\":{\"level\":3}}", "\"level\""},
             Case{"{\"entries\":{\"level\":{\"kind\":\"int\",\"value\":\"3\"}}}", "\"level\""},
             Case{"{\"entries\":{\"level\":{\"kind\":\"int\",\"value\":2.5}}}", "\"level\""},
             Case{"{\"entries\":{\"level\":{\"kind\":\"int\",\"value\":4294967296}}}", "\"level\""},
             Case{"{\"entries\":{\"name\":{\"kind\":\"text\",\"value\":7}}}", "\"name\""},
             Case{"{\"entries\":{\"x\":{\"kind\":\"double\",\"value\":1}}}", "\"x\""},
         }) {
        std::string error;
        EXPECT_FALSE(ParsePrefsJson(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
    }
}

}  // namespace
}  // namespace engine
