/*
 * Checks what callers of the static PlayerPrefs functions can rely on: fallbacks, kinds, deletes,
 * listing and trace records, with the values kept in memory or in an SQLite file. PlayerPrefs
 * holds one current store for everyone, so the fixture installs a store before each test and drops
 * it afterwards with Use(nullptr). Most tests write first and then pass their checks to Both,
 * which repeats them on the reopened file. The plain tests at the end install and drop stores
 * themselves, because choosing the store is what they check.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/player_prefs.h"
#include "tests/engine/prefs_support/temp_dir.h"

namespace engine {
namespace {

using test::TempDir;

enum class Backend { Memory, Sqlite };

// Each behaviour runs against both backends, and for SQLite once more after reopening the
// file, so what was written is what a later launch reads.
class PlayerPrefsTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override { Open(); }
    // TearDown runs before the fixture's members are destroyed, so the store is dropped while the
    // folder that holds its file still exists.
    void TearDown() override { PlayerPrefs::Use(nullptr); }

    // The file path is the same on every call, so a second call finds what the first store left
    // there. The memory branch makes a new, empty store each time.
    void Open() {
        if (GetParam() == Backend::Memory)
            PlayerPrefs::Use(std::make_unique<MemoryPrefsStore>());
        else
            ASSERT_TRUE(PlayerPrefs::OpenFile(dir / "prefs.sqlite3"));
    }
    // Checks now and, with a file, after closing and opening it again.
    template <class Check>
    void Both(Check check) {
        check();
        // A memory store has nothing to reopen: calling Open here would install an empty one and
        // the second round of checks would fail.
        if (GetParam() == Backend::Memory) return;
        // The current store goes first, because an SQLite store refuses a file that another store
        // still holds.
        PlayerPrefs::Use(nullptr);
        // An ASSERT inside Open returns from Open only. This wrapper stops here as well, so the
        // checks never run against a store that failed to open.
        ASSERT_NO_FATAL_FAILURE(Open());
        SCOPED_TRACE("after reopening");
        check();
    }

    LogCapture log;
    TempDir dir;
};

TEST_P(PlayerPrefsTest, AbsentKeysReadAsTheFallback) {
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("level", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("level", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("daily_gift_timer", "0"), "0");
    EXPECT_EQ(PlayerPrefs::GetString("daily_gift_timer"), "");
}

TEST_P(PlayerPrefsTest, EachKindReadsBackAndOtherKindsReadAsTheFallback) {
    PlayerPrefs::SetInt("coin", 250);
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetString("daily_gift_timer", "-8585908984854775808");
    Both([] {
        EXPECT_EQ(PlayerPrefs::GetInt("coin"), 250);
        // Kinds are not converted: the int 250 read as a float gives the fallback -1, not 250. A
        // fallback of -1 also differs from the default 0, so it shows that the argument was used.
        EXPECT_EQ(PlayerPrefs::GetFloat("coin", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetString("coin", "x"), "x");
        EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
        EXPECT_EQ(PlayerPrefs::GetInt("volume", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetString("daily_gift_timer"), "-8585908984854775808");
        EXPECT_EQ(PlayerPrefs::GetInt("daily_gift_timer", -1), -1);
        EXPECT_TRUE(PlayerPrefs::HasKey("coin"));
    });
}

TEST_P(PlayerPrefsTest, AWriteOfAnotherKindReplacesTheEntry) {
    PlayerPrefs::SetInt("AB_KEY_0", 1);
    PlayerPrefs::SetString("AB_KEY_0", "0.7");
    Both([] {
        EXPECT_EQ(PlayerPrefs::GetInt("AB_KEY_0", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetString("AB_KEY_0"), "0.7");
        // One entry remains after two writes, so a key holds a single value whatever its kind, and
        // the int is gone rather than hidden behind the text.
        EXPECT_EQ(PlayerPrefs::Entries().size(), 1u);
    });
}

TEST_P(PlayerPrefsTest, ExtremeValuesAndAwkwardKeysSurvive) {
    // The explicit length keeps all three bytes; built from the literal alone, the string would
    // end at the zero byte and hold just "a".
    const std::string nul("a\0b", 3);
    const std::string longText(100'000, 'x');
    // Pasted unescaped into a quoted SQL literal, this key would end the literal and start a
    // statement of its own.
    const std::string sqlKey = "'); DROP TABLE prefs; --";
    PlayerPrefs::SetInt("min", INT_MIN);
    PlayerPrefs::SetInt("max", INT_MAX);
    PlayerPrefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    PlayerPrefs::SetFloat("negative zero", -0.0f);
    PlayerPrefs::SetFloat("infinity", INFINITY);
    PlayerPrefs::SetFloat("nan", NAN);
    PlayerPrefs::SetString("", "empty key");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("nul", nul);
    PlayerPrefs::SetString("long", longText);
    PlayerPrefs::SetString("Item_Tutu_4 ✨", "ünïcødé");
    PlayerPrefs::SetInt(sqlKey, 1);
    Both([&] {
        EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
        EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
        EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
        // -0.0f equals 0.0f, so only the sign bit tells them apart. The fallback 1 is positive, so
        // a missing entry fails here too.
        EXPECT_TRUE(std::signbit(PlayerPrefs::GetFloat("negative zero", 1)));
        EXPECT_EQ(PlayerPrefs::GetFloat("infinity"), INFINITY);
        EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
        EXPECT_EQ(PlayerPrefs::GetString(""), "empty key");
        // A stored empty text is an entry: HasKey is true and the read gives "" instead of the
        // fallback.
        EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
        EXPECT_EQ(PlayerPrefs::GetString("empty", "fallback"), "");
        EXPECT_EQ(PlayerPrefs::GetString("nul"), nul);
        EXPECT_EQ(PlayerPrefs::GetString("long"), longText);
        EXPECT_EQ(PlayerPrefs::GetString("Item_Tutu_4 ✨"), "ünïcødé");
        EXPECT_EQ(PlayerPrefs::GetInt(sqlKey), 1);
        // Twelve writes under twelve different keys, the empty key among them.
        EXPECT_EQ(PlayerPrefs::Entries().size(), 12u);
    });
}

TEST_P(PlayerPrefsTest, DeletesLast) {
    PlayerPrefs::SetInt("level", 3);
    PlayerPrefs::SetInt("coin", 50);
    PlayerPrefs::SetInt("gift", 1);
    PlayerPrefs::DeleteKey("coin");
    // Deleting a key that has no entry must leave the others as they are.
    PlayerPrefs::DeleteKey("never written");
    Both([] {
        EXPECT_FALSE(PlayerPrefs::HasKey("coin"));
        EXPECT_EQ(PlayerPrefs::GetInt("coin", 9), 9);
        EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
    });
    PlayerPrefs::DeleteAll();
    Both([] { EXPECT_TRUE(PlayerPrefs::Entries().empty()); });
    // Writing after DeleteAll shows that the store is emptied but still usable, also once the file
    // is opened again.
    PlayerPrefs::SetInt("level", 4);
    Both([] { EXPECT_EQ(PlayerPrefs::GetInt("level"), 4); });
}

TEST_P(PlayerPrefsTest, EntriesAreListedByKeyWithTheirKinds) {
    // Written in the order b, c, a and expected back as a, b, c, so the listing follows the keys
    // and not the writes.
    PlayerPrefs::SetString("b", "two");
    PlayerPrefs::SetInt("c", 3);
    PlayerPrefs::SetFloat("a", 1.5f);
    Both([] {
        auto entries = PlayerPrefs::Entries();
        ASSERT_EQ(entries.size(), 3u);
        EXPECT_EQ(entries[0].key, "a");
        EXPECT_EQ(entries[0].value, PrefValue(1.5f));
        EXPECT_EQ(entries[1].key, "b");
        EXPECT_EQ(entries[1].value, PrefValue(std::string("two")));
        EXPECT_EQ(entries[2].key, "c");
        EXPECT_EQ(KindOf(entries[2].value), PrefKind::Int);
        EXPECT_EQ(PlayerPrefs::Get("c"), PrefValue(3));
        EXPECT_FALSE(PlayerPrefs::Get("d"));
    });
}

TEST_P(PlayerPrefsTest, EveryWriteAndDeleteIsTraced) {
    TraceCapture trace;
    PlayerPrefs::SetInt("coin", 250);
    PlayerPrefs::SetInt("coin", 250);  // a write of the same value is still a write
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetFloat("broken", NAN);
    PlayerPrefs::SetString("daily_gift_timer", "0");
    PlayerPrefs::DeleteKey("coin");
    PlayerPrefs::DeleteAll();

    auto records = trace.Of("pref");
    // Five sets, one delete and one delete_all. DeleteAll gives a single record although three
    // entries are still stored at that point.
    ASSERT_EQ(records.size(), 7u);
    // Removes the members that are not compared here. The record is taken by value, so the
    // captured one keeps them.
    auto fields = [](nlohmann::json record) {
        for (auto stamp : {"t", "f", "ev"}) record.erase(stamp);
        return record;
    };
    using nlohmann::json;
    EXPECT_EQ(fields(records[0]),
              (json{{"op", "set"}, {"key", "coin"}, {"kind", "int"}, {"value", 250}}));
    EXPECT_EQ(fields(records[1]), fields(records[0]));
    // The expected 0.1 is a double, while 0.1f widened to double is about 0.10000000149. The two
    // match only if the trace gives the float in its short decimal form.
    EXPECT_EQ(fields(records[2]),
              (json{{"op", "set"}, {"key", "volume"}, {"kind", "float"}, {"value", 0.1}}));
    EXPECT_EQ(fields(records[3]),
              (json{{"op", "set"}, {"key", "broken"}, {"kind", "float"}, {"value", nullptr}}));
    EXPECT_EQ(fields(records[4]),
              (json{{"op", "set"}, {"key", "daily_gift_timer"}, {"kind", "text"}, {"value", "0"}}));
    EXPECT_EQ(fields(records[5]), (json{{"op", "delete"}, {"key", "coin"}}));
    EXPECT_EQ(fields(records[6]), (json{{"op", "delete_all"}}));
}

INSTANTIATE_TEST_SUITE_P(Backends, PlayerPrefsTest,
                         ::testing::Values(Backend::Memory, Backend::Sqlite), [](const auto& info) {
                             return info.param == Backend::Memory ? "Memory" : "Sqlite";
                         });

TEST(PlayerPrefsStore, StartsInMemory) {
    // Dropping the store leaves an empty memory store in place. The call here clears anything an
    // earlier test left, and the one below shows that level 2 does not carry over.
    PlayerPrefs::Use(nullptr);
    EXPECT_EQ(PlayerPrefs::Describe(), "memory");
    PlayerPrefs::SetInt("level", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
    PlayerPrefs::Use(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
}

TEST(PlayerPrefsStore, OpenDefaultUsesTheDataFolder) {
    LogCapture log;
    TempDir dir;
    // The test does not create the "data" folder itself, so opening the default store has to work
    // from a path that starts out missing.
    App::SetDataDir(dir.path() / "data");
    ASSERT_TRUE(PlayerPrefs::OpenDefault());
    PlayerPrefs::SetInt("level", 5);
    auto file = dir.path() / "data" / PlayerPrefs::kFileName;
    EXPECT_EQ(PlayerPrefs::Describe(), file.string());
    // The store is dropped and the file opened by its path, so the 5 read below comes from the
    // file and not from memory.
    PlayerPrefs::Use(nullptr);
    ASSERT_TRUE(PlayerPrefs::OpenFile(file));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 5);
    PlayerPrefs::Use(nullptr);
    // The data folder is a setting shared by the whole process; it is reset so that later tests do
    // not point into a folder that is about to be removed.
    App::SetDataDir({});
}

TEST(PlayerPrefsStore, AnUnusableFileFallsBackToMemoryAndIsLeftAlone) {
    LogCapture log;
    TempDir dir;
    auto file = dir / "prefs.sqlite3";
    const std::string notes = "these are somebody's notes, not a database\n";
    test::WriteBytes(file, notes);

    EXPECT_FALSE(PlayerPrefs::OpenFile(file));
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string() + ": it is not a database"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept in memory only for this run"));
    EXPECT_EQ(PlayerPrefs::Describe(), "memory");
    // After the refusal, reads and writes go on working in memory, and the byte comparison at the
    // end shows that none of it reached the file.
    PlayerPrefs::SetInt("coin", 10);
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 10);
    PlayerPrefs::Use(nullptr);
    EXPECT_TRUE(test::ReadBytes(file) == notes) << "the file was changed";
}

}  // namespace
}  // namespace engine
