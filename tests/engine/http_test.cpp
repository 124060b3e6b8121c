// HTTP GET against a loopback server: replies, error statuses, refusals and time-outs.
#include "engine/net/http.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/resources/json_record.h"
#include "tests/engine/http_fixture.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Far below the 10 s that "/slow" can hold its reply, so the client gives up first and the test
// stays quick.
constexpr HttpTimeouts kShort{300ms, 300ms};

// A cpp-httplib server on 127.0.0.1 with canned routes.
class LoopbackServer {
  public:
    LoopbackServer() {
        server_.Get("/api/ip", [](const httplib::Request&, httplib::Response& reply) {
            reply.set_content(R"({"datetime": "2021-03-04T05:06:07.123456+02:00"})",
                              "application/json");
        });
        server_.Get("/busy", [](const httplib::Request&, httplib::Response& reply) {
            reply.status = 503;
            reply.set_content("down for maintenance", "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& reply) {
            // Holds the reply until the test lets go, so a time-out is certain.
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, 10s, [this] { return release_; });
            reply.set_content("late", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) ADD_FAILURE() << "loopback server could not listen";
        listener_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() does nothing to a server not listening yet, so a quick test on a busy
        // machine would otherwise wait forever in the destructor.
        for (int i = 0; i < 5000 && !server_.is_running(); ++i) std::this_thread::sleep_for(1ms);
    }
    ~LoopbackServer() {
        Release();
        server_.stop();
        listener_.join();
    }
    // Lets held "/slow" replies go.
    void Release() {
        std::lock_guard lock(mutex_);
        release_ = true;
        released_.notify_all();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread listener_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

class HttpLoopbackTest : public ::testing::Test {
  protected:
    // Frames until the request is done; the limit only guards against a hang.
    void FrameUntilDone(const HttpRequest& request) {
        test::FrameWhilePending(*world, request);
        ASSERT_TRUE(request.done()) << request.url();
    }
    void SetUp() override { Http::SetResponder({}); }

    LogCapture log;
    TraceCapture trace;
    LoopbackServer server;
    // Held by pointer so a test can end the world early. As the last member it is destroyed first,
    // while the server and the captures still exist.
    std::unique_ptr<World> world = std::make_unique<World>();
};

struct TimeData {
    std::string datetime;
    // Pairs the JSON key with the member it fills; ParseJsonRecord reads the record through this
    // list.
    static constexpr auto Fields() { return std::tuple{Field{"datetime", &TimeData::datetime}}; }
};

TEST_F(HttpLoopbackTest, GoodReplyGivesStatusAndBody) {
    auto request = Http::Get(server.Url("/api/ip"));
    EXPECT_TRUE(request->pending());
    ASSERT_NO_FATAL_FAILURE(FrameUntilDone(*request));
    EXPECT_TRUE(request->succeeded());
    EXPECT_FALSE(request->networkError());
    EXPECT_FALSE(request->httpError());
    EXPECT_EQ(request->status(), 200);
    TimeData data;
    EXPECT_TRUE(ParseJsonRecord(request->body(), data, request->url()));
    EXPECT_EQ(data.datetime, "2021-03-04T05:06:07.123456+02:00");

    auto events = trace.Of("http");
    // One event for the request and one for its outcome, in that order.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["op"], "request");
    EXPECT_EQ(events[0]["url"], server.Url("/api/ip"));
    EXPECT_EQ(events[1]["op"], "response");
    EXPECT_EQ(events[1]["url"], server.Url("/api/ip"));
    EXPECT_EQ(events[1]["status"], 200);
}

TEST_F(HttpLoopbackTest, ErrorStatusIsAReplyNotANetworkError) {
    auto request = Http::Get(server.Url("/busy"));
    ASSERT_NO_FATAL_FAILURE(FrameUntilDone(*request));
    EXPECT_EQ(request->status(), 503);
    // The two error kinds exclude each other here: a server that answers 503 was reached, so its
    // status and body remain readable.
    EXPECT_TRUE(request->httpError());
    EXPECT_FALSE(request->succeeded());
    EXPECT_FALSE(request->networkError());
    EXPECT_EQ(request->body(), "down for maintenance");
    auto events = trace.Of("http");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["op"], "response");
    EXPECT_EQ(events[1]["status"], 503);
}

TEST_F(HttpLoopbackTest, RefusedConnectionIsANetworkErrorWithCurlsMessage) {
    test::ClosedPort closed;
    auto request = Http::Get(closed.Url("/api/ip"), kShort);
    ASSERT_NO_FATAL_FAILURE(FrameUntilDone(*request));
    EXPECT_TRUE(request->networkError());
    EXPECT_FALSE(request->succeeded());
    EXPECT_FALSE(request->httpError());
    EXPECT_EQ(request->status(), 0);
    EXPECT_THAT(request->error(), ::testing::HasSubstr("onnect"));
    auto events = trace.Of("http");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["op"], "error");
    EXPECT_EQ(events[1]["url"], closed.Url("/api/ip"));
    EXPECT_EQ(events[1]["error"], request->error());
}

TEST_F(HttpLoopbackTest, SlowReplyTimesOut) {
    auto request = Http::Get(server.Url("/slow"), kShort);
    ASSERT_NO_FATAL_FAILURE(FrameUntilDone(*request));
    // Lets the held handler finish only after the client has timed out; releasing earlier would
    // turn this into a normal reply.
    server.Release();
    EXPECT_TRUE(request->networkError());
    EXPECT_THAT(request->error(), ::testing::HasSubstr("timed out"));
    EXPECT_EQ(request->body(), "");
}

TEST_F(HttpLoopbackTest, OnlyHttpAndHttpsAreFetched) {
    auto request = Http::Get("file:///etc/hostname");
    // A refused scheme takes the same path as other failures and still needs frames before it
    // reads as done.
    ASSERT_NO_FATAL_FAILURE(FrameUntilDone(*request));
    EXPECT_TRUE(request->networkError());
    EXPECT_EQ(request->body(), "");
}

TEST_F(HttpLoopbackTest, ResultShowsOnlyWhenAFrameRuns) {
    auto request = Http::Get(server.Url("/api/ip"));
    // Long enough for the loopback reply; without a frame nothing may change.
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(request->pending());
    EXPECT_EQ(request->status(), 0);
    // Only the request has been traced; the outcome is recorded when a frame delivers it.
    EXPECT_EQ(trace.Of("http").size(), 1u);
    ASSERT_NO_FATAL_FAILURE(FrameUntilDone(*request));
    EXPECT_EQ(request->status(), 200);
}

TEST_F(HttpLoopbackTest, SeveralRequestsEachGetTheirOwnOutcome) {
    test::ClosedPort closed;
    auto good = Http::Get(server.Url("/api/ip"), kShort);
    auto busy = Http::Get(server.Url("/busy"), kShort);
    auto refused = Http::Get(closed.Url("/api/ip"), kShort);
    ASSERT_NO_FATAL_FAILURE(FrameUntilDone(*good));
    ASSERT_NO_FATAL_FAILURE(FrameUntilDone(*busy));
    ASSERT_NO_FATAL_FAILURE(FrameUntilDone(*refused));
    EXPECT_EQ(good->status(), 200);
    EXPECT_EQ(busy->status(), 503);
    EXPECT_TRUE(refused->networkError());
    EXPECT_EQ(trace.Of("http").size(), 6u);
}

TEST_F(HttpLoopbackTest, WorldMayEndWhileARequestRuns) {
    auto request = Http::Get(server.Url("/slow"));
    // One frame passes while the server is holding the reply, so the world ends with the request
    // still in flight.
    world->Frame(1.0 / 60);
    world.reset();
    // Released only after the world is gone, so the reply has no frame left that could deliver it.
    server.Release();
    // The request outlives its world and simply never finishes.
    EXPECT_TRUE(request->pending());
    EXPECT_EQ(request->url(), server.Url("/slow"));
    // Gives the late reply time to arrive, so the second check shows that it changes nothing in
    // the request.
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(request->pending());
}

}  // namespace
}  // namespace engine
