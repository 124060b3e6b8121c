// Scripted HTTP answers for headless runs, and when game code gets to see them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/net/http.h"
#include "tests/engine/http_fixture.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

constexpr const char* kUrl = "http://time.test/api/ip";

class HttpResponderTest : public ::testing::Test {
  protected:
    void TearDown() override { Http::SetResponder({}); }
    void Answer(FakeReply reply) {
        Http::SetResponder([reply](const std::string& url) -> std::optional<FakeReply> {
            if (url != kUrl) return std::nullopt;
            return reply;
        });
    }
    // The frame in which the request first reads done.
    int FrameDone(const HttpRequest& request, int limit = 200) {
        for (int i = 0; i < limit && request.pending(); ++i) world.Frame(1.0 / 60);
        return request.done() ? Time::frameCount() : -1;
    }
    LogCapture log;
    TraceCapture trace;
    World world;
};

// Asks in its first Update and notes what the request reads in each later hook.
class Asker : public Behaviour<Asker> {
  public:
    void Update() override {
        if (!request) {
            request = Http::Get(kUrl);
            askedAt = Time::frameCount();
        }
        seen.push_back({Time::frameCount(), "Update", request->done()});
    }
    void LateUpdate() override {
        if (request) seen.push_back({Time::frameCount(), "LateUpdate", request->done()});
    }
    struct Seen {
        int frame;
        std::string hook;
        bool done;
    };
    std::shared_ptr<const HttpRequest> request;
    int askedAt = 0;
    std::vector<Seen> seen;
};

TEST_F(HttpResponderTest, ScriptedReplyShowsAtTheNextFramesPreUpdate) {
    Answer(FakeReply::Reply(200, R"({"datetime": "2021-03-04T05:06:07"})"));
    auto& asker = world.CreateGameObject("asker").AddComponent<Asker>();
    for (int i = 0; i < 3; ++i) world.Frame(1.0 / 60);
    ASSERT_NE(asker.request, nullptr);
    for (const auto& seen : asker.seen) {
        // The frame of the request reads pending throughout; the next one done throughout.
        bool expected = seen.frame > asker.askedAt;
        EXPECT_EQ(seen.done, expected) << seen.hook << " in frame " << seen.frame;
    }
    EXPECT_EQ(asker.request->status(), 200);
    EXPECT_EQ(asker.request->body(), R"({"datetime": "2021-03-04T05:06:07"})");
}

TEST_F(HttpResponderTest, DelayInFramesCountsFromTheRequestsFrame) {
    for (int delay : {0, 1, 4}) {
        Answer(FakeReply::Reply(200, "ok").AfterFrames(delay));
        world.Frame(1.0 / 60);
        int asked = Time::frameCount();
        auto request = Http::Get(kUrl);
        EXPECT_EQ(FrameDone(*request), asked + 1 + delay) << delay;
    }
}

TEST_F(HttpResponderTest, DelayInSecondsFollowsTheEngineRealTimeClock) {
    Answer(FakeReply::Reply(200, "ok").AfterSeconds(0.5));
    auto request = Http::Get(kUrl);  // before the first frame, at real time 0
    EXPECT_EQ(FrameDone(*request), 30);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.5, 1e-3);
}

TEST_F(HttpResponderTest, UnreachableIsANetworkError) {
    Answer(FakeReply::Unreachable());
    auto request = Http::Get(kUrl);
    FrameDone(*request);
    EXPECT_TRUE(request->networkError());
    EXPECT_EQ(request->status(), 0);
    EXPECT_EQ(request->error(), "Couldn't connect to server");

    FakeReply silent = FakeReply::Unreachable();
    silent.error.clear();  // still reads as a network error, never as a reply
    Answer(silent);
    auto second = Http::Get(kUrl);
    FrameDone(*second);
    EXPECT_TRUE(second->networkError());
    EXPECT_FALSE(second->error().empty());
}

TEST_F(HttpResponderTest, ErrorStatusReadsAsAnHttpError) {
    Answer(FakeReply::Reply(503, "busy"));
    auto request = Http::Get(kUrl);
    FrameDone(*request);
    EXPECT_TRUE(request->httpError());
    EXPECT_FALSE(request->networkError());
    EXPECT_EQ(request->body(), "busy");
}

TEST_F(HttpResponderTest, TracesRequestAndOutcomeInTheirFrames) {
    Answer(FakeReply::Reply(200, "ok").AfterFrames(2));
    world.Frame(1.0 / 60);
    auto request = Http::Get(kUrl);
    FrameDone(*request);
    Answer(FakeReply::Unreachable());
    auto failed = Http::Get(kUrl);
    FrameDone(*failed);

    auto events = trace.Of("http");
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["op"], "request");
    EXPECT_EQ(events[0]["url"], kUrl);
    EXPECT_EQ(events[0]["f"], 1);
    EXPECT_EQ(events[1]["op"], "response");
    EXPECT_EQ(events[1]["status"], 200);
    EXPECT_EQ(events[1]["f"], 4);
    EXPECT_EQ(events[2]["op"], "request");
    EXPECT_EQ(events[3]["op"], "error");
    EXPECT_EQ(events[3]["error"], "Couldn't connect to server");
}

TEST_F(HttpResponderTest, NoScriptedAnswerLetsTheRequestGoOut) {
    std::vector<std::string> asked;
    Http::SetResponder([&](const std::string& url) -> std::optional<FakeReply> {
        asked.push_back(url);
        return std::nullopt;
    });
    EXPECT_TRUE(Http::HasResponder());
    // A scheme curl refuses, so the real path answers without any network.
    auto request = Http::Get("file:///etc/hostname");
    test::FrameWhilePending(world, *request);
    EXPECT_THAT(asked, ::testing::ElementsAre("file:///etc/hostname"));
    EXPECT_TRUE(request->networkError());

    Http::SetResponder({});
    EXPECT_FALSE(Http::HasResponder());
}

}  // namespace
}  // namespace engine
