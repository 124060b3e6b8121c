/*
 * Checks the session object that outlives scene changes: how it starts from stored values, chooses
 * a level scene, keeps the clock and saves progress. Most cases first write preferences or install
 * a fake web reply, then call Boot, because the session reads them as it starts. They then step
 * frames or seconds and look at the session, the active scene, the preferences and the log. Key
 * building and date parsing are static and are tested without a world.
 */
#include "game/run/game_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "run_fixture.h"

namespace run_test {
namespace {

using engine::DateTime;

class GameManagerTest : public RunTest {
  protected:
    // The time provider is static, so a frozen clock would leak into later tests if it were not
    // reset.
    ~GameManagerTest() override { DateTime::SetNowProvider({}); }

    // A boot scene with the session and `levels` empty level scenes.
    void Boot(int levels) {
        // The level count is assigned after AddComponent returns, so anything the component does
        // during that call still sees the default count.
        world.RegisterScene(0, "Boot", [levels] {
            engine::CreateGameObject("GameManager").AddComponent<GameManager>().numberOfLevel =
                levels;
        });
        // Index 0 belongs to the boot scene, so level n sits at build index n.
        for (int index = 1; index <= levels; ++index)
            world.RegisterScene(index, "Level" + std::to_string(index), [] {});
        world.Boot(0);
        session = GameManager::Instance.get();
        ASSERT_NE(session, nullptr);
    }

    void AnswerWorldTime(engine::FakeReply reply) {
        // The reply is captured by value because the responder outlives this call. Requests to
        // other addresses are answered as unreachable, so they cannot affect the result.
        engine::Http::SetResponder(
            [reply](const std::string& url) -> std::optional<engine::FakeReply> {
                if (url.find("/api/ip") != std::string::npos) return reply;
                return engine::FakeReply::Unreachable();
            });
    }
};

TEST_F(GameManagerTest, FirstLaunchLoadsTheFirstLevelAboutASecondAfterStart) {
    ASSERT_NO_FATAL_FAILURE(Boot(6));
    EXPECT_EQ(session->currentLevel, 0);
    EXPECT_EQ(session->totalCoin, 0);
    EXPECT_EQ(session->currentGift, 0);
    ASSERT_TRUE(RunUntil([&] { return world.activeSceneIndex() == 1; }, 3));
    EXPECT_NEAR(engine::Time::unscaledTime(), 1.0, 0.05);
    EXPECT_EQ(session->levelToLoad, 1);
    // The session outlives the level scene.
    EXPECT_EQ(GameManager::Instance.get(), session);
}

TEST_F(GameManagerTest, TheBootWaitsForTheABFetchToEnd) {
    // The one-second pause follows the fetch instead of running beside it, so the level loads at 2
    // + 1 = 3 seconds, not at 2.
    RunServices::Get().abFetch = []() -> engine::Routine { co_await engine::WaitForSeconds(2); };
    ASSERT_NO_FATAL_FAILURE(Boot(6));
    ASSERT_TRUE(RunUntil([&] { return world.activeSceneIndex() == 1; }, 5));
    EXPECT_NEAR(engine::Time::unscaledTime(), 3.0, 0.05);
}

struct StoredLevelCase {
    int stored;
    int expectedScene;
    bool warned;
};

class StoredLevelTest : public GameManagerTest,
                        public ::testing::WithParamInterface<StoredLevelCase> {};

TEST_P(StoredLevelTest, LoadsTheSceneOfTheStoredLevel) {
    engine::PlayerPrefs::SetInt("level", GetParam().stored);
    ASSERT_NO_FATAL_FAILURE(Boot(6));
    ASSERT_TRUE(RunUntil([&] { return world.activeSceneIndex() > 0; }, 3));
    EXPECT_EQ(world.activeSceneIndex(), GetParam().expectedScene);
    // Comparing with the flag also fails the test when a valid value causes a needless warning.
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "stored \"level\""), GetParam().warned);
}

// The scene is the stored level modulo 6, plus 1: 5 gives scene 6, 6 wraps to scene 1, and 16
// leaves 4 and gives scene 5. A negative value counts as 0 and INT_MAX is cut to kMaxStoredLevel
// before the same sum; both are reported.
INSTANTIATE_TEST_SUITE_P(
    Levels, StoredLevelTest,
    ::testing::Values(StoredLevelCase{0, 1, false}, StoredLevelCase{5, 6, false},
                      StoredLevelCase{6, 1, false}, StoredLevelCase{2 * 6 + 4, 5, false},
                      // Damaged values never pick a scene outside the levels.
                      StoredLevelCase{-3, 1, true},
                      StoredLevelCase{INT_MAX, GameManager::kMaxStoredLevel % 6 + 1, true}));

TEST_F(GameManagerTest, DamagedCoinAndGiftReadAsTheNearestSaneValue) {
    engine::PlayerPrefs::SetInt("coin", -40);
    engine::PlayerPrefs::SetInt("gift", -1);
    ASSERT_NO_FATAL_FAILURE(Boot(1));
    // Negative amounts become 0, the nearest value that makes sense for a balance or a gift count.
    EXPECT_EQ(session->totalCoin, 0);
    EXPECT_EQ(session->currentGift, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "stored \"coin\" = -40"));
}

TEST_F(GameManagerTest, SaveCoinAddsToTheBalanceAndStoresIt) {
    engine::PlayerPrefs::SetInt("coin", 50);
    ASSERT_NO_FATAL_FAILURE(Boot(1));
    session->SaveCoin(200);
    EXPECT_EQ(session->totalCoin, 250);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("coin"), 250);
    // The balance is 250 here, so adding INT_MAX would overflow a signed int, which is undefined
    // behaviour in C++; the sum has to stop at the limit.
    session->SaveCoin(INT_MAX);
    EXPECT_EQ(session->totalCoin, INT_MAX) << "the balance saturates instead of wrapping";
}

TEST_F(GameManagerTest, UpdateLevelAndGiftStoreTheCurrentValues) {
    ASSERT_NO_FATAL_FAILURE(Boot(1));
    // Setting the fields changes only memory; the two update calls are what write them to the
    // preferences.
    session->currentLevel = 7;
    session->currentGift = 2;
    session->UpdateLevel();
    session->UpdateGift();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("level"), 7);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("gift"), 2);
}

TEST(GameManagerKeyTest, ItemKeysNameTheSlot) {
    // Item states are stored under these keys, so a changed format would lose the items players
    // already own.
    EXPECT_EQ(GameManager::GetKey(ItemType::Tutu, 4), "Item_Tutu_4");
    EXPECT_EQ(GameManager::GetKey(ItemType::Hair, 3), "Item_Hair_3");
    EXPECT_EQ(GameManager::GetKey(ItemType::Tone, 0), "Item_Tone_0");
}

struct ParseCase {
    const char* text;
    std::optional<DateTime> expected;
};

class ParseDateTimeTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseDateTimeTest, KeepsTheDateAndTheTimeOfDay) {
    auto parsed = GameManager::ParseDateTime(GetParam().text);
    // Both sides must agree on holding a value before either is dereferenced below.
    ASSERT_EQ(parsed.has_value(), GetParam().expected.has_value()) << GetParam().text;
    if (parsed) {
        EXPECT_EQ(*parsed, *GetParam().expected);
    }
}

// The offset is dropped, not applied: 05:06:07 at +02:00 stays 05:06:07, and the fraction goes
// too. A date without a time, a time without a date, month 13 with day 40 and an empty text all
// give no value.
INSTANTIATE_TEST_SUITE_P(Texts, ParseDateTimeTest,
                         ::testing::Values(ParseCase{"2021-03-04T05:06:07.123456+02:00",
                                                     DateTime::FromParts(2021, 3, 4, 5, 6, 7)},
                                           ParseCase{"2021-12-31T23:59:59-11:00",
                                                     DateTime::FromParts(2021, 12, 31, 23, 59, 59)},
                                           ParseCase{"2021-03-04", std::nullopt},
                                           ParseCase{"T05:06:07", std::nullopt},
                                           ParseCase{"2021-13-40T05:06:07", std::nullopt},
                                           ParseCase{"", std::nullopt}));

TEST_F(GameManagerTest, AGoodWorldTimeReplyBecomesTheClock) {
    AnswerWorldTime(
        engine::FakeReply::Reply(200, R"({"datetime": "2021-03-04T05:06:07.123456+02:00",
                                                        "utc_offset": "+02:00"})"));
    ASSERT_NO_FATAL_FAILURE(Boot(1));
    // The request runs as the frames advance, so a few of them must pass before the clock is
    // compared.
    Frames(3);
    EXPECT_EQ(session->startDateTime, *DateTime::FromParts(2021, 3, 4, 5, 6, 7));
    // With its offset dropped the time is neither local nor UTC, and the kind has to say so.
    EXPECT_EQ(session->startDateTime.Kind(), engine::DateTimeKind::Unspecified);
}

class BadWorldTimeTest : public GameManagerTest,
                         public ::testing::WithParamInterface<engine::FakeReply> {};

TEST_P(BadWorldTimeTest, LeavesTheClockOnTheDeviceTime) {
    DateTime device = *DateTime::FromParts(2020, 1, 1, 10, 0, 0);
    // The device clock is frozen at ten o'clock, so any progress in the session's time must come
    // from somewhere else.
    DateTime::SetNowProvider([device] { return device; });
    AnswerWorldTime(GetParam());
    ASSERT_NO_FATAL_FAILURE(Boot(1));
    Frames(5);
    EXPECT_EQ(session->startDateTime, device);
    RunFor(2.5);
    double gap = (session->GetCurrentDateTime() - device).TotalSeconds();
    // The current time is the start time plus the real time since startup, so the gap matches that
    // counter although the provider keeps returning the same moment.
    EXPECT_NEAR(gap, engine::Time::realtimeSinceStartup(), 0.002);
}

// The replies fail at successive stages: no connection, an error status, text that is not JSON, a
// missing field, a number where text belongs, and a date without a time.
INSTANTIATE_TEST_SUITE_P(
    Replies, BadWorldTimeTest,
    ::testing::Values(engine::FakeReply::Unreachable(), engine::FakeReply::Reply(503, "busy"),
                      engine::FakeReply::Reply(200, "not json"),
                      engine::FakeReply::Reply(200, R"({"unixtime": 1})"),
                      engine::FakeReply::Reply(200, R"({"datetime": 5})"),
                      engine::FakeReply::Reply(200, R"({"datetime": "2021-03-04"})")));

TEST_F(GameManagerTest, TheDailyGiftTimeIsReadFromItsSerializedForm) {
    DateTime gift = *DateTime::FromParts(2022, 5, 6, 7, 8, 9);
    // The time is stored as the decimal text of its binary form, not as a readable date.
    engine::PlayerPrefs::SetString("daily_gift_timer", std::to_string(gift.ToBinary()));
    ASSERT_NO_FATAL_FAILURE(Boot(1));
    EXPECT_EQ(session->nextGiftTime, gift);
}

TEST_F(GameManagerTest, ADailyGiftTimeThatIsNoNumberKeepsTheEarliestTime) {
    // The text begins with digits on purpose: reading only the leading 12 would accept it, but the
    // whole text has to be a number.
    engine::PlayerPrefs::SetString("daily_gift_timer", "12x");
    ASSERT_NO_FATAL_FAILURE(Boot(1));
    EXPECT_EQ(session->nextGiftTime, DateTime::MinValue());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "daily_gift_timer"));
}

TEST_F(GameManagerTest, ASecondSessionDestroysItsOwnObject) {
    ASSERT_NO_FATAL_FAILURE(Boot(1));
    engine::GameObject& second = world.CreateGameObject("GameManager2");
    second.AddComponent<GameManager>();
    // The Ref turns false once its object is destroyed, so it can be tested after the frame, when
    // the plain reference may no longer be used.
    engine::Ref<engine::GameObject> secondRef = &second;
    Frames(1);
    EXPECT_FALSE(secondRef);
    // The first session must stay registered; otherwise the newcomer would replace the running
    // progress.
    EXPECT_EQ(GameManager::Instance.get(), session);
}

}  // namespace
}  // namespace run_test
