// The run report's counts and lanes, from a small made-up trace.
#include "report/trace_summary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "report/html_report.h"
#include "report/trace_lanes.h"
#include "report/trace_reader.h"

namespace report {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

Record R(const char* json) {
    return Record::parse(json);
}

// Some records are close to one another and must still be told apart by the summary. One kit event
// leads to two adjust.event records, two rewarded requests share a frame with the second answered
// busy, the displayed notices belong to two formats, and Level1 is entered twice. The record at 6
// seconds sets the end of the run.
std::vector<Record> SmallRun() {
    return {
        R(R"({"t":0,"f":0,"ev":"scene","index":0,"name":"Boot"})"),
        R(R"({"t":0.5,"f":30,"ev":"kit.ready","after":0.5})"),
        R(R"({"t":0.5,"f":30,"ev":"kit.subscribe","stream":"general","handler":"AdjustForwarder"})"),
        R(R"({"t":1,"f":60,"ev":"scene","index":1,"name":"Level1"})"),
        R(R"({"t":2,"f":120,"ev":"kit.event","name":"level_complete","params":{"level":1},"answer":{"streams":["general","ua"]}})"),
        R(R"({"t":2,"f":120,"ev":"adjust.event","token":"level_complete","stream":"general"})"),
        R(R"({"t":2,"f":120,"ev":"adjust.event","token":"level_complete","stream":"ua"})"),
        R(R"({"t":2.1,"f":126,"ev":"kit.ad","format":"interstitial","level":-1,"answer":{"unit":"i","outcome":"skip"}})"),
        R(R"({"t":2.2,"f":132,"ev":"kit.ad.notify","format":"interstitial","kind":"displayed","unit":"i"})"),
        R(R"({"t":3,"f":180,"ev":"kit.ad","format":"rewarded","level":-1,"answer":{"unit":"r","outcome":"reward"}})"),
        R(R"({"t":3,"f":180,"ev":"kit.ad","format":"rewarded","level":-1,"answer":{"unit":"r","outcome":"busy"}})"),
        R(R"({"t":3.1,"f":186,"ev":"kit.ad.notify","format":"rewarded","kind":"displayed","unit":"r"})"),
        R(R"({"t":4.1,"f":246,"ev":"kit.ad.notify","format":"rewarded","kind":"reward","unit":"r","reward":{"label":"coins","amount":1}})"),
        R(R"({"t":4.2,"f":252,"ev":"design","event":"RV:Coin_Multiplier:Level_1"})"),
        R(R"({"t":4.5,"f":270,"ev":"coin","added":10})"),
        R(R"({"t":5,"f":300,"ev":"scene","index":1,"name":"Level1"})"),
        R(R"({"t":5.5,"f":330,"ev":"ui","name":"SuccessPanel","shown":true})"),
        R(R"({"t":5.5,"f":330,"ev":"ui","name":"ClaimButton","shown":true})"),
        R(R"({"t":6,"f":360,"ev":"log","level":"info","text":"done"})"),
    };
}

TEST(TraceSummary, CountsWhatEachSdkReceivedAndHowTheAdsEnded) {
    TraceSummary summary = Summarize(SmallRun());
    EXPECT_EQ(summary.records, 19);
    EXPECT_DOUBLE_EQ(summary.seconds, 6);
    std::vector<std::string> perSdk;
    for (const auto& sdk : summary.perSdk)
        perSdk.push_back(sdk.sdk + "=" + std::to_string(sdk.count));
    // Twelve of the nineteen records belong to an SDK, 9 + 1 + 2; the other seven are three
    // scenes, a coin, two ui records and a log. An SDK that received nothing still gets an entry,
    // and the order does not follow the counts.
    EXPECT_THAT(perSdk, ElementsAre("VeskKit=9", "GameAnalytics=1", "Facebook=0", "Adjust=2",
                                    "Firebase=0", "Notifications=0"));
    std::vector<std::string> names;
    for (const auto& n : summary.perName)
        names.push_back(n.sdk + " " + n.ev + " " + n.name + "=" + std::to_string(n.count));
    // The name comes from a different field for each kind: format for kit.ad, kind for
    // kit.ad.notify, token for adjust.event, event for design. kit.ready and kit.subscribe get an
    // empty name, hence the space before their equals sign. Records alike in SDK, kind and name
    // are merged, so the general and ua copies of level_complete count as 2.
    EXPECT_THAT(
        names,
        ElementsAre("VeskKit kit.ad interstitial=1", "VeskKit kit.ad rewarded=2",
                    "VeskKit kit.ad.notify displayed=2", "VeskKit kit.ad.notify reward=1",
                    "VeskKit kit.event level_complete=1", "VeskKit kit.ready =1",
                    "VeskKit kit.subscribe =1", "GameAnalytics design RV:Coin_Multiplier:Level_1=1",
                    "Adjust adjust.event level_complete=2"));
    std::vector<std::string> ads;
    for (const auto& ad : summary.adRequests)
        ads.push_back(ad.format + " " + ad.outcome + "=" + std::to_string(ad.count));
    EXPECT_THAT(ads, ElementsAre("interstitial skip=1", "rewarded busy=1", "rewarded reward=1"));
    EXPECT_EQ(summary.rewardsPaid, 1);
    // The trace holds two displayed notices, but one is for a rewarded ad and must not count here.
    EXPECT_EQ(summary.interstitialsShown, 1);
}

TEST(TraceSummary, SceneTimeRunsToTheNextSceneAndTheLastToTheEnd) {
    TraceSummary summary = Summarize(SmallRun());
    ASSERT_EQ(summary.scenes.size(), 2u);
    EXPECT_EQ(summary.scenes[0].name, "Boot");
    EXPECT_DOUBLE_EQ(summary.scenes[0].seconds, 1);
    EXPECT_EQ(summary.scenes[1].name, "Level1");
    EXPECT_EQ(summary.scenes[1].visits, 2) << "a reload is a second visit";
    // Level1 is entered at 1 and again at 5, and the run ends at 6, so the visits last 5 - 1 = 4
    // and 6 - 5 = 1 seconds. Visits to the same scene add up in one entry.
    EXPECT_DOUBLE_EQ(summary.scenes[1].seconds, 4 + 1);
    EXPECT_TRUE(Summarize({}).scenes.empty());
}

// A kit event goes to one lane per stream in its answer, so LanesOf gives a list, while SdkOf
// gives one name, empty for the game's own records. A ui record is sorted by its name: FailPanel
// is a screen, ReviveButton is not. scenery begins like scene and still lands in Other, so a bare
// prefix match would fail here.
TEST(TraceLanes, EachRecordGoesToItsSdkOrTheGamesLane) {
    struct Case {
        const char* record;
        std::vector<std::string_view> lanes;
        std::string_view sdk;
    };
    const Case cases[] = {
        {R"({"ev":"kit.event","answer":{"streams":["general","ua"]}})",
         {"Kit general stream", "Kit UA stream"},
         "VeskKit"},
        {R"({"ev":"kit.event","answer":{"streams":["general"]}})",
         {"Kit general stream"},
         "VeskKit"},
        {R"({"ev":"kit.ad"})", {"VeskKit"}, "VeskKit"},
        {R"({"ev":"max.debugger"})", {"VeskKit"}, "VeskKit"},
        {R"({"ev":"design"})", {"Design events"}, "GameAnalytics"},
        {R"({"ev":"ga.timer"})", {"GameAnalytics"}, "GameAnalytics"},
        {R"({"ev":"fb.event"})", {"Facebook"}, "Facebook"},
        {R"({"ev":"firebase.event"})", {"Firebase"}, "Firebase"},
        {R"({"ev":"notify"})", {"Notifications"}, "Notifications"},
        {R"({"ev":"scene"})", {"Scenes"}, ""},
        {R"({"ev":"run"})", {"Screens"}, ""},
        {R"({"ev":"ui","name":"FailPanel"})", {"Screens"}, ""},
        {R"({"ev":"ui","name":"ReviveButton"})", {"Other"}, ""},
        {R"({"ev":"coin"})", {"Coins"}, ""},
        {R"({"ev":"pref"})", {"Preferences"}, ""},
        {R"({"ev":"scenery"})", {"Other"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        Record record = R(c.record);
        EXPECT_EQ(LanesOf(record), c.lanes);
        EXPECT_EQ(SdkOf(record), c.sdk);
    }
}

class TraceFileTest : public ::testing::Test {
  protected:
    std::string Write(const std::string& text) {
        // The stream is a temporary that dies at the end of this statement, so the text is flushed
        // and the file closed before ReadTrace opens it. Opening truncates, so each call replaces
        // the earlier content.
        std::ofstream(path_) << text;
        return path_.string();
    }
    ~TraceFileTest() override { std::filesystem::remove(path_); }
    std::filesystem::path path_ = std::filesystem::temp_directory_path() / "report_trace.jsonl";
};

TEST_F(TraceFileTest, ReadsRecordsInOrderAndNamesTheLineOfABadOne) {
    std::string error;
    auto records = ReadTrace(Write("{\"ev\":\"a\",\"z\":1,\"b\":2}\n\n{\"ev\":\"b\"}\n"), error);
    ASSERT_TRUE(records) << error;
    ASSERT_EQ(records->size(), 2u);
    EXPECT_EQ((*records)[0].dump(), R"({"ev":"a","z":1,"b":2})") << "fields keep their order";
    // A good first line does not rescue the file: one bad line fails the whole read, and lines are
    // counted from 1. The case after this is valid JSON but an array, and it gets a different
    // message.
    EXPECT_FALSE(ReadTrace(Write("{\"ev\":\"a\"}\n{\"ev\":\n"), error));
    EXPECT_EQ(error, path_.string() + ": line 2: not valid JSON");
    EXPECT_FALSE(ReadTrace(Write("[1]\n"), error));
    EXPECT_THAT(error, HasSubstr("line 1: not a trace record"));
    EXPECT_FALSE(ReadTrace(path_.string() + ".missing", error));
    EXPECT_THAT(error, HasSubstr("cannot open"));
}

TEST(HtmlReport, IsOnePageWhoseTextsCannotBreakOutOfIt) {
    auto records = SmallRun();
    // Placed in the page unescaped, the closing tag in this text would end a script element early
    // and let the rest run as markup.
    records.push_back(
        R(R"({"t":7,"f":420,"ev":"log","text":"</script><script>alert(1)</script>"})"));
    std::string page = RenderHtmlReport(records, "run <1>");
    EXPECT_THAT(page, HasSubstr("<td class=\"n\" data-key=\"sdk/Adjust\">2</td>"));
    EXPECT_THAT(page, HasSubstr("data-key=\"ad/rewarded/busy\">1</td>"));
    EXPECT_THAT(page, HasSubstr("run &lt;1&gt;"));
    EXPECT_THAT(page, Not(HasSubstr("<script>alert")));
    EXPECT_THAT(page, Not(HasSubstr("src=")));
    EXPECT_THAT(page, Not(HasSubstr("href=")));
    EXPECT_THAT(page, Not(HasSubstr("http")));
}

}  // namespace
}  // namespace report
