/*
 * Checks settings that hold a cached value and mirror it in PlayerPrefs under a string key.
 * Construction loads an existing entry or falls back to the default, then writes the result; later
 * reads use the cache, assignments write through, and loadFromPref() fetches the entry again. The
 * tests compare the cache with the store, and count trace records where the number of writes
 * matters.
 */
#include "kova/hard_data.h"

#include <string>

#include "engine/core/trace.h"
#include "engine/prefs/player_prefs.h"
#include "kova/hard_data_cleaner.h"
#include "tests/kova/kova_fixture.h"

namespace KOVA::test {
namespace {

using engine::PlayerPrefs;
using ::testing::ElementsAre;

// Key lists live for the process, so every test uses keys of its own.
class HardDataTest : public KovaTest {
  protected:
    void SetUp() override { PlayerPrefs::Use(nullptr); }
    void TearDown() override { PlayerPrefs::Use(nullptr); }
    // For a parameterised test the name ends in its index, such as "/0", so each case gets its own
    // key as well.
    std::string Key(const char* name) const {
        return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "." +
               name;
    }
    // Counts write records instead of comparing stored values, since writing the same value twice
    // leaves no other mark.
    int Writes(const std::string& key) const {
        int count = 0;
        for (auto& record : trace.Of("pref"))
            if (record["op"] == "set" && record["key"] == key) ++count;
        return count;
    }
    engine::TraceCapture trace;
};

TEST_F(HardDataTest, AbsentKeyTakesTheDefaultAndStoresIt) {
    HardData<int> coins(Key("Coins"), 0);
    EXPECT_EQ(coins.value(), 0);
    EXPECT_EQ(coins.type, HardData<int>::SettingTypes::_int);
    // The key is checked too, because a value of 0 alone would not show that anything had been
    // stored.
    ASSERT_TRUE(PlayerPrefs::HasKey(Key("Coins")));
    EXPECT_EQ(PlayerPrefs::Get(Key("Coins")), engine::PrefValue(0));
}

TEST_F(HardDataTest, StoredValueWinsOverTheDefaultAndIsWrittenBackUnchanged) {
    PlayerPrefs::SetInt(Key("level"), 12);
    PlayerPrefs::SetFloat(Key("speed"), 2.5f);
    PlayerPrefs::SetString(Key("name"), "Mira");
    HardData<int> level(Key("level"), 1);
    HardData<float> speed(Key("speed"), 1);
    HardData<std::string> name(Key("name"), "nobody");
    EXPECT_EQ(level.value(), 12);
    EXPECT_EQ(speed.value(), 2.5f);
    EXPECT_EQ(static_cast<const std::string&>(name), "Mira");
    EXPECT_EQ(PlayerPrefs::GetInt(Key("level")), 12);
}

TEST_F(HardDataTest, BooleansAreStoredAsOneAndZero) {
    PlayerPrefs::SetInt(Key("seven"), 7);
    // Any stored number but zero may stand for true, yet the constructor's write back turns the 7
    // into 1.
    HardData<bool> seven(Key("seven"), false);
    EXPECT_TRUE(seven.value());
    EXPECT_EQ(PlayerPrefs::GetInt(Key("seven")), 1) << "written back as 1";
    HardData<bool> flag(Key("flag"), true);
    EXPECT_EQ(PlayerPrefs::GetInt(Key("flag")), 1);
    flag = false;
    EXPECT_EQ(PlayerPrefs::GetInt(Key("flag")), 0);
    EXPECT_EQ(flag.type, HardData<bool>::SettingTypes::_bool);
}

TEST_F(HardDataTest, EntryOfAnotherKindReadsAsTheStoresZero) {
    PlayerPrefs::SetString(Key("mixed"), "text");
    HardData<int> mixed(Key("mixed"), 5);
    // The key exists, so the default 5 is not used even though the text cannot be read as an int.
    EXPECT_EQ(mixed.value(), 0);
}

TEST_F(HardDataTest, EveryAssignmentWritesAndReadsNeverTouchTheStore) {
    HardData<int> coins(Key("coins"), 3);
    // This one write comes from the constructor. The two assignments below repeat the value 3 and
    // still raise the count to 3.
    EXPECT_EQ(Writes(Key("coins")), 1);
    coins = 3;
    coins.SetValue(3);
    EXPECT_EQ(Writes(Key("coins")), 3);
    // Writing past the setting makes the store and the cache differ, which shows which of them
    // value() reads.
    PlayerPrefs::SetInt(Key("coins"), 99);
    EXPECT_EQ(coins.value(), 3) << "the cached value is served";
    coins.loadFromPref();
    EXPECT_EQ(coins.value(), 99);
}

TEST_F(HardDataTest, DuplicateKeyWarnsOnceAndEachSettingKeepsItsOwnCache) {
    HardData<int> first(Key("shared"), 1);
    first = 4;
    // The store already holds 4 from the first setting, so the default 2 is ignored.
    HardData<int> second(Key("shared"), 2);
    EXPECT_EQ(WarningCount("Duplicate keys: " + Key("shared") + "!"), 1);
    EXPECT_EQ(second.value(), 4);
    second = 8;
    EXPECT_EQ(first.value(), 4);
    first.loadFromPref();
    EXPECT_EQ(first.value(), 8);

    HardData<bool> other(Key("shared"), true);
    EXPECT_EQ(WarningCount("Duplicate keys"), 1) << "lists are per type";
    std::vector<std::string> mine;
    // The list is static and also holds keys from other tests in this process, hence the filter.
    // Both settings are listed, so a duplicate is reported but not dropped.
    for (auto& key : HardData<int>::keyList)
        if (key == Key("shared")) mine.push_back(key);
    EXPECT_EQ(mine.size(), 2u);
}

TEST_F(HardDataTest, CleanerWipesTheCommonKindsButNotDateTimes) {
    HardData<int> i(Key("i"), 1);
    HardData<float> f(Key("f"), 1.5f);
    HardData<std::string> s(Key("s"), "x");
    HardData<bool> b(Key("b"), true);
    HardData<engine::DateTime> d(Key("d"), engine::DateTime());
    // 5 differs from the default 1, so the checks below can tell a kept cache from a fresh start.
    i = 5;
    HardDataCleaner::Clean();
    for (const char* name : {"i", "f", "s", "b"})
        EXPECT_FALSE(PlayerPrefs::HasKey(Key(name))) << name;
    EXPECT_TRUE(PlayerPrefs::HasKey(Key("d")));

    EXPECT_EQ(i.value(), 5) << "live settings keep their cache";
    HardData<int> fresh(Key("i"), 1);
    EXPECT_EQ(fresh.value(), 1) << "a new setting starts from its default";
    // Cleaning does not detach a live setting: the next assignment stores its entry again, here
    // over the 1 written by the fresh setting.
    i = 5;
    EXPECT_EQ(PlayerPrefs::GetInt(Key("i")), 5);
}

TEST_F(HardDataTest, DateTimeComesBackToTheTickWithoutItsKind) {
    // This tick count is above 2 to the power 53, so passing it through a double would lose its
    // last digits.
    auto local = engine::DateTime::FromTicks(638'000'000'000'123'457, engine::DateTimeKind::Local);
    HardData<engine::DateTime> saved(Key("when"), *local);
    EXPECT_EQ(saved.type, HardData<engine::DateTime>::SettingTypes::_dateTime);
    EXPECT_EQ(PlayerPrefs::GetString(Key("when")), "638000000000123457");
    HardData<engine::DateTime> loaded(Key("when"), engine::DateTime());
    EXPECT_EQ(loaded.value().Ticks(), local->Ticks());
    // The stored text is the bare tick count, so nothing remains to tell that the time was local.
    EXPECT_EQ(loaded.value().Kind(), engine::DateTimeKind::Unspecified);
}

struct BadTime {
    const char* stored;
    const char* reason;
};

class HardDataBadTime : public HardDataTest, public ::testing::WithParamInterface<BadTime> {};

TEST_P(HardDataBadTime, IsLoggedAndTheDefaultKept) {
    PlayerPrefs::SetString(Key("when"), GetParam().stored);
    // A date unlike DateTime() shows that the setting's own default is kept and not a blank time.
    auto fallback = *engine::DateTime::FromParts(2024, 1, 2);
    HardData<engine::DateTime> when(Key("when"), fallback);
    EXPECT_EQ(when.value(), fallback);
    EXPECT_EQ(ErrorCount(GetParam().reason), 1);
    EXPECT_EQ(ErrorCount(Key("when")), 1) << "the message names the key";
}

// Twenty nines do not fit in 64 bits, so that text fails as a number. -5 and 3155378976000000000
// do parse and are rejected by the range check, hence the other reason.
INSTANTIATE_TEST_SUITE_P(Stored, HardDataBadTime,
                         ::testing::Values(BadTime{"yesterday", "is not a tick count"},
                                           BadTime{"", "is not a tick count"},
                                           BadTime{"12x", "is not a tick count"},
                                           BadTime{"99999999999999999999", "is not a tick count"},
                                           BadTime{"-5", "is out of range"},
                                           BadTime{"3155378976000000000", "is out of range"}));

TEST_F(HardDataTest, UnsupportedTypeWorksInMemoryAndSaysSo) {
    HardData<double> odd(Key("odd"), 1.5);
    EXPECT_EQ(odd.type, HardData<double>::SettingTypes::_UNDEFINEDTYPE);
    EXPECT_EQ(ErrorCount("Undefined setting type!!!"), 1);
    // The absent key skips loading, but the constructor still tries to store the default, which
    // logs this once; the assignment below makes it two.
    EXPECT_EQ(ErrorCount("Pref saving not defined for this type"), 1);
    EXPECT_EQ(ErrorCount("Pref loading not defined for this type"), 0) << "the key was absent";
    EXPECT_FALSE(PlayerPrefs::HasKey(Key("odd")));
    odd = 2.5;
    EXPECT_EQ(odd.value(), 2.5);
    EXPECT_EQ(ErrorCount("Pref saving not defined for this type"), 2);

    // The entry is placed by hand so that a load is actually attempted. It logs its error and
    // leaves the 2.5 in memory as it was.
    PlayerPrefs::SetInt(Key("odd"), 1);
    odd.loadFromPref();
    EXPECT_EQ(ErrorCount("Pref loading not defined for this type"), 1);
    EXPECT_EQ(odd.value(), 2.5);
}

}  // namespace
}  // namespace KOVA::test
