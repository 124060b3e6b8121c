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
    EXPECT_TRUE(reply->unreachable);
}

TEST(WorldTimeReplyTest, ADateTimeBecomesTheServicesJsonReply) {
    std::string error;
    auto section =
        Section(R"({"datetime": "2021-03-04T05:06:07.123456+02:00", "delaySeconds": 0.5})");
    auto reply = WorldTimeReply::FromSection(&section, error);
    ASSERT_TRUE(reply) << error;
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(nlohmann::json::parse(reply->body)["datetime"], "2021-03-04T05:06:07.123456+02:00");
    EXPECT_DOUBLE_EQ(reply->delaySeconds, 0.5);
}

TEST(WorldTimeReplyTest, MalformedSectionsNameThePlace) {
    for (auto [text, place] : {std::pair{R"({"status": "ok"})", "/worldTime/status"},
                               std::pair{R"({"datetim": "x"})", "/worldTime/datetim"},
                               std::pair{R"({"delayFrames": -1})", "/worldTime/delayFrames"},
                               std::pair{R"([1])", "/worldTime"}}) {
        std::string error;
        auto section = Section(text);
        EXPECT_FALSE(WorldTimeReply::FromSection(&section, error)) << text;
        EXPECT_EQ(error.rfind(place, 0), 0u) << error;
    }
}

TEST(WorldTimeReplyTest, OnlyTheServicesPathIsAnswered) {
    EXPECT_TRUE(WorldTimeReply::IsWorldTimeUrl("http://worldtimeapi.org/api/ip"));
    EXPECT_TRUE(WorldTimeReply::IsWorldTimeUrl("https://time.example/api/ip?x=1"));
    EXPECT_FALSE(WorldTimeReply::IsWorldTimeUrl("http://worldtimeapi.org/api/timezone"));
}

}  // namespace
