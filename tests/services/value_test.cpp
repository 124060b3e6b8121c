// The text form of event parameter values, as the SDKs forward them.
#include "services/value.h"

#include <gtest/gtest.h>

namespace services {
namespace {

TEST(ValueTest, TextForms) {
    struct Case {
        Value value;
        std::string text;
    };
    // Null in any form gives empty text, 1 << 40 needs more than 32 bits, and booleans are
    // capitalised. The float 0.1f must print as 0.1, not as the 0.10000000149 it widens to as a
    // double.
    const Case cases[] = {
        {Value(), ""},
        {Value(nullptr), ""},
        {Value(static_cast<const char*>(nullptr)), ""},
        {Value(4), "4"},
        {Value(-1), "-1"},
        {Value(std::int64_t{1} << 40), "1099511627776"},
        {Value(true), "True"},
        {Value(false), "False"},
        {Value(0.1f), "0.1"},
        {Value(2.5), "2.5"},
        {Value("level"), "level"},
        {Value(std::string("")), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.ToString(), c.text);
}

TEST(ValueTest, DictionaryKeepsFirstOrderAndReplacesInPlace) {
    Dictionary params{{"rank", 2}, {"level", 4}};
    params.Set("score", 10);
    // level is already second, so 5 replaces 4 there and score stays last. A JSON object with
    // sorted keys would put level before rank.
    params.Set("level", 5);
    std::string joined;
    for (const auto& [key, value] : params) joined += key + "=" + value.ToString() + ";";
    EXPECT_EQ(joined, "rank=2;level=5;score=10;");
    EXPECT_EQ(params.ToJson().dump(), R"({"rank":2,"level":5,"score":10})");
    ASSERT_NE(params.Find("rank"), nullptr);
    EXPECT_EQ(params.Find("missing"), nullptr);
}

}  // namespace
}  // namespace services
