/*
 * Checks how an optional JSON section becomes the list of replies that stand in for the world time
 * service, and which URLs count as that service. The tests pass FromSection a pointer to parsed
 * JSON and a string for the error, then look at the status, body, delays or failure flag. A null
 * pointer is valid input, while a malformed section gives an empty result and fills the error.
 */
#include "game/scenes/world_time_reply.h"

#include <gtest/gtest.h>

namespace {

nlohmann::json Section(const char* text) {
    return nlohmann::json::parse(text);
}

TEST(WorldTimeReplyTest, WithoutASectionTheServiceIsUnreachable) {
    std::string error;
    auto reply = WorldTimeReply::FromSection(nullptr, error);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->size(), 1u);
    EXPECT_TRUE(reply->front().unreachable);
}

TEST(WorldTimeReplyTest, ADateTimeBecomesTheServicesJsonReply) {
    std::string error;
    auto section =
        Section(R"({"datetime": "2021-03-04T05:06:07.123456+02:00", "delaySeconds": 0.5})");
    auto reply = WorldTimeReply::FromSection(&section, error);
    ASSERT_TRUE(reply) << error;
    ASSERT_EQ(reply->size(), 1u);
    EXPECT_EQ(reply->front().status, 200);
    // The body is parsed again instead of compared as text, so key order, spacing and further
    // fields do not matter.
    EXPECT_EQ(nlohmann::json::parse(reply->front().body)["datetime"],
              "2021-03-04T05:06:07.123456+02:00");
    EXPECT_DOUBLE_EQ(reply->front().delaySeconds, 0.5);
}

TEST(WorldTimeReplyTest, AListAnswersTheRequestsInOrder) {
    std::string error;
    auto section = Section(
        R"([{"status": 503, "body": "busy", "delayFrames": 3},
            {"unreachable": true, "error": "Could not resolve host: worldtimeapi.org"}])");
    // An array gives one reply per element, whereas a single object, as above, gives a list of
    // one.
    auto replies = WorldTimeReply::FromSection(&section, error);
    ASSERT_TRUE(replies) << error;
    ASSERT_EQ(replies->size(), 2u);
    EXPECT_EQ((*replies)[0].status, 503);
    EXPECT_EQ((*replies)[0].delayFrames, 3);
    EXPECT_TRUE((*replies)[1].unreachable);
    EXPECT_EQ((*replies)[1].error, "Could not resolve host: worldtimeapi.org");
}

TEST(WorldTimeReplyTest, MalformedSectionsNameThePlace) {
    // The place goes as deep as the fault: a key for a wrong type, unknown name or negative count,
    // an index for a bad element, and the section itself when it is an empty list or a bare
    // string.
    for (auto [text, place] :
         {std::pair{R"({"status": "ok"})", "/worldTime/status"},
          std::pair{R"({"datetim": "x"})", "/worldTime/datetim"},
          std::pair{R"({"delayFrames": -1})", "/worldTime/delayFrames"},
          std::pair{R"([1])", "/worldTime/0"}, std::pair{R"([])", "/worldTime"},
          std::pair{R"("x")", "/worldTime"}}) {
        std::string error;
        auto section = Section(text);
        EXPECT_FALSE(WorldTimeReply::FromSection(&section, error)) << text;
        // rfind with position 0 can only match at the start, so this is a prefix test that leaves
        // the wording after the place free.
        EXPECT_EQ(error.rfind(place, 0), 0u) << error;
    }
}

// The host is not compared and a query string is allowed; the path /api/ip decides.
TEST(WorldTimeReplyTest, OnlyTheServicesPathIsAnswered) {
    EXPECT_TRUE(WorldTimeReply::IsWorldTimeUrl("http://worldtimeapi.org/api/ip"));
    EXPECT_TRUE(WorldTimeReply::IsWorldTimeUrl("https://time.example/api/ip?x=1"));
    EXPECT_FALSE(WorldTimeReply::IsWorldTimeUrl("http://worldtimeapi.org/api/timezone"));
}

}  // namespace
