// GameAnalytics: what reaches the trace, events before initialisation, the ad timers.
#include "services/game_analytics.h"

#include "services_fixture.h"

namespace services::test {
namespace {

// Sends design events and timer calls to GameAnalytics and compares the trace with what was sent.
// Calls made before Initialize are still traced but marked as dropped, and they have no lasting
// effect. Timer results are in milliseconds of real time, worked out from the number of frames run
// at 1/60 s each. This fixture leaves the SDK uninitialised, while the timer fixture starts it.
class GameAnalyticsTest : public ServicesTest {};

// Timers count only once the SDK runs.
class GameAnalyticsTimerTest : public ServicesTest {
  protected:
    GameAnalyticsTimerTest() { GameAnalytics::Initialize(); }
};

TEST_F(GameAnalyticsTest, EventsBeforeInitializeAreMarkedDropped) {
    GameAnalytics::NewDesignEvent("RV:Revive:0:Level_9");
    EXPECT_EQ(Last("design"),
              (nlohmann::json{{"event", "RV:Revive:0:Level_9"}, {"dropped", true}}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "RV:Revive:0:Level_9"));
    GameAnalytics::Initialize();
    EXPECT_TRUE(GameAnalytics::IsInitialized());
    GameAnalytics::NewDesignEvent("Revive");
    EXPECT_EQ(Last("design"), (nlohmann::json{{"event", "Revive"}}));
    // The dropped event did not start the SDK by itself, so the explicit call leaves the one
    // record.
    EXPECT_EQ(Records("ga.init").size(), 1u);
}

TEST_F(GameAnalyticsTimerTest, TimerCountsRealTimeWithoutItsPauses) {
    GameAnalytics::StartTimer("rewarded_video");
    Frames(60);
    GameAnalytics::PauseTimer("rewarded_video");
    GameAnalytics::PauseTimer("rewarded_video");  // twice changes nothing
    Frames(120);
    GameAnalytics::ResumeTimer("rewarded_video");
    Frames(30);
    // 60 frames before the pause and 30 after the resume make 90/60 s, or 1500 ms. The 120 paused
    // frames are left out.
    EXPECT_EQ(GameAnalytics::StopTimer("rewarded_video"), 1500);
    EXPECT_EQ(GameAnalytics::StopTimer("rewarded_video"), 0) << "stopping forgets the timer";
    EXPECT_EQ(GameAnalytics::StopTimer("never started"), 0);
    auto timers = Records("ga.timer");
    // One start, two pauses, one resume and three stops: calls that change nothing are traced too.
    // The first stop is therefore at index 4.
    ASSERT_EQ(timers.size(), 7u);
    EXPECT_EQ(timers[0], (nlohmann::json{{"op", "start"}, {"key", "rewarded_video"}}));
    EXPECT_EQ(timers[4], (nlohmann::json{{"op", "stop"}, {"key", "rewarded_video"}, {"ms", 1500}}));
}

TEST_F(GameAnalyticsTimerTest, StartingARunningTimerStartsItOver) {
    GameAnalytics::StartTimer("interstitial");
    Frames(60);
    GameAnalytics::StartTimer("interstitial");
    Frames(30);
    // Only the 30 frames since the second start count. Had the first start been kept, the result
    // would be 1500.
    EXPECT_EQ(GameAnalytics::StopTimer("interstitial"), 500);
}

TEST_F(GameAnalyticsTimerTest, TimerIgnoresTheTimeScale) {
    // With a scale of 0 game time stands still, so the 1000 ms below can only come from real time.
    engine::Time::SetTimeScale(0);
    GameAnalytics::StartTimer("banner");
    Frames(60);
    EXPECT_EQ(GameAnalytics::StopTimer("banner"), 1000);
    engine::Time::SetTimeScale(1);
}

TEST_F(GameAnalyticsTest, TimerCallsBeforeInitializeAreMarkedDroppedAndCountNothing) {
    GameAnalytics::StartTimer("rewarded_video");
    Frames(60);
    GameAnalytics::PauseTimer("rewarded_video");
    GameAnalytics::ResumeTimer("rewarded_video");
    EXPECT_EQ(GameAnalytics::StopTimer("rewarded_video"), 0);
    std::vector<nlohmann::json> expected;
    for (const char* op : {"start", "pause", "resume"})
        expected.push_back({{"op", op}, {"key", "rewarded_video"}, {"dropped", true}});
    expected.push_back({{"op", "stop"}, {"key", "rewarded_video"}, {"ms", 0}, {"dropped", true}});
    EXPECT_EQ(Records("ga.timer"), expected);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "timer start rewarded_video"));
    // A timer started before the SDK ran is not there afterwards either.
    GameAnalytics::Initialize();
    EXPECT_EQ(GameAnalytics::StopTimer("rewarded_video"), 0);
    // A stop for an unknown timer gives 0 but is an ordinary record once the SDK runs; the mark is
    // kept for calls made too early.
    EXPECT_FALSE(Records("ga.timer").back().contains("dropped"));
}

}  // namespace
}  // namespace services::test
