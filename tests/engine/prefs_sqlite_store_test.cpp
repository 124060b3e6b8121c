/*
 * Tests the SQLite store directly, mostly through files prepared by hand with plain SQLite calls.
 * Each test builds or damages the file, opens it through the fixture, and then checks the returned
 * store, the error text, the captured log or the bytes on disk. All of them work on one path in a
 * fresh folder, so a store or raw connection has to be closed before the next step that needs the
 * file to itself.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/log.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "tests/engine/prefs_support/temp_dir.h"

namespace engine {
namespace {

using test::ReadBytes;
using test::TempDir;

// Builds a database file by hand, as another program (or an older game) would leave it.
void MakeDatabase(const std::filesystem::path& file, const char* sql) {
    // Opening creates the file if it is missing and otherwise adds to it, so several calls can
    // build up one database step by step.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // A failed statement is reported with EXPECT and not ASSERT, so the message is still freed and
    // the connection still closed. On success the message stays null, which sqlite3_free accepts.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

// The value column has no declared type, so SQLite keeps whatever is inserted as it is. The bad
// rows further down depend on that.
constexpr const char* kOurSchema =
    "PRAGMA application_id = 1347568966; PRAGMA user_version = 1;"
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT "
    "ROWID;";

class SqlitePrefsStoreTest : public ::testing::Test {
  protected:
    std::unique_ptr<SqlitePrefsStore> Open(int busyTimeoutMs = 0) {
        // Cleared so that a reason left by an earlier open cannot satisfy a later check.
        error.clear();
        return SqlitePrefsStore::Open(file, &error, busyTimeoutMs);
    }

    LogCapture log;
    // Must stay declared before the file path, which is built from it when the fixture is
    // constructed.
    TempDir dir;
    std::filesystem::path file = dir / "prefs.sqlite3";
    std::string error;
};

TEST_F(SqlitePrefsStoreTest, CreatesAWalStoreThatReopens) {
    {
        auto store = Open();
        ASSERT_TRUE(store) << error;
        store->Set("level", 3);
        // Checked while the store is still open, because SQLite normally removes the -wal file
        // when the last connection closes.
        EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite3-wal"));
    }
    // The header's read and write versions are 2 for a WAL database.
    std::string header = ReadBytes(file).substr(0, 20);
    // Guards the two index reads below, which need bytes 18 and 19 to exist.
    ASSERT_EQ(header.size(), 20u);
    EXPECT_EQ(header[18], 2);
    EXPECT_EQ(header[19], 2);
    auto store = Open();
    ASSERT_TRUE(store) << error;
    ASSERT_NE(store->Find("level"), nullptr);
    EXPECT_EQ(*store->Find("level"), PrefValue(3));
    EXPECT_EQ(store->Describe(), file.string());
}

TEST_F(SqlitePrefsStoreTest, RefusesFilesItCannotUseAndLeavesThemAsTheyWere) {
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* reason;
    };
    const Case cases[] = {
        {"text file", [&] { test::WriteBytes(file, std::string(4096, 'n')); },
         "it is not a database"},
        {"another program's database",
         [&] {
             ASSERT_NO_FATAL_FAILURE(MakeDatabase(
                 file, "CREATE TABLE users (name TEXT); INSERT INTO users VALUES ('a');"));
         },
         "foreign schema"},
        {"our mark on another table",
         [&] {
             // The mark and the version are right here, so only the columns can give the table
             // away, and the reason lists them.
             MakeDatabase(file,
                          "PRAGMA application_id = 1347568966; PRAGMA user_version = 1;"
                          "CREATE TABLE prefs (name TEXT, data BLOB);");
         },
         "foreign schema (columns: name,data)"},
        {"our mark without the table",
         [&] {
             // The reason says "none" because the columns looked for are those of prefs; column x
             // of the other table does not count.
             MakeDatabase(file,
                          "PRAGMA application_id = 1347568966; PRAGMA user_version = 1;"
                          "CREATE TABLE other (x);");
         },
         "foreign schema (columns: none)"},
        {"a newer schema",
         [&] {
             ASSERT_NO_FATAL_FAILURE(MakeDatabase(file, kOurSchema));
             // The second call opens the same file again and raises its version from 1 to 2,
             // leaving the mark and the table as they should be.
             ASSERT_NO_FATAL_FAILURE(MakeDatabase(file, "PRAGMA user_version = 2;"));
         },
         "its schema version is 2"},
        {"damaged database",
         [&] {
             ASSERT_NO_FATAL_FAILURE(MakeDatabase(file, kOurSchema));
             ASSERT_NO_FATAL_FAILURE(
                 MakeDatabase(file, "INSERT INTO prefs VALUES ('level', 'int', 3);"));
             std::string bytes = ReadBytes(file);
             // With SQLite's default pages of 4096 bytes this overwrites the start of the second
             // page, where the prefs table begins. The first page, with the mark and version,
             // stays intact, so the file still looks like one of ours until its contents are
             // examined. The length does not change.
             bytes.replace(4096, 100, std::string(100, '\xAB'));
             test::WriteBytes(file, bytes);
         },
         "it is damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a file; otherwise MakeDatabase would add to the one the
        // previous case left.
        std::filesystem::remove(file);
        c.make();
        std::string before = ReadBytes(file);
        EXPECT_FALSE(Open());
        EXPECT_NE(error.find("preference store " + file.string() + ": "), std::string::npos)
            << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(ReadBytes(file) == before) << "the file was changed";
        // A refused file must not be switched to WAL mode either, and a leftover -wal file would
        // be a sign of that.
        EXPECT_FALSE(std::filesystem::exists(dir / "prefs.sqlite3-wal"));
    }
}

TEST_F(SqlitePrefsStoreTest, RefusesAPathThatIsAFolder) {
    std::filesystem::create_directory(file);
    EXPECT_FALSE(Open());
    EXPECT_NE(error.find("cannot open it"), std::string::npos) << error;
}

TEST_F(SqlitePrefsStoreTest, ASecondUserOfTheFileIsToldItIsLocked) {
    auto first = Open();
    ASSERT_TRUE(first) << error;
    first->Set("coin", 5);
    // The second opener is in this same process, yet it gets the same refusal, since the first
    // store holds the file.
    EXPECT_FALSE(Open());
    EXPECT_NE(error.find("locked by another process"), std::string::npos) << error;
    // The holder carries on unharmed, and the file opens once it lets go.
    first->Set("coin", 6);
    first.reset();
    auto second = Open();
    ASSERT_TRUE(second) << error;
    EXPECT_EQ(*second->Find("coin"), PrefValue(6));
}

TEST_F(SqlitePrefsStoreTest, BadRowsReadAsAbsentAndStayInTheFile) {
    ASSERT_NO_FATAL_FAILURE(MakeDatabase(file, kOurSchema));
    // One good row and four bad ones: text where an int belongs, 9999999999 above the int maximum
    // of 2147483647, an unknown kind, and a blob where text belongs.
    MakeDatabase(file,
                 "INSERT INTO prefs VALUES ('level', 'int', 4);"
                 "INSERT INTO prefs VALUES ('coin', 'int', 'lots');"
                 "INSERT INTO prefs VALUES ('huge', 'int', 9999999999);"
                 "INSERT INTO prefs VALUES ('odd', 'colour', 'red');"
                 "INSERT INTO prefs VALUES ('gift', 'text', x'00ff');");
    {
        auto store = Open();
        ASSERT_TRUE(store) << error;
        EXPECT_EQ(*store->Find("level"), PrefValue(4));
        for (auto key : {"coin", "huge", "odd", "gift"}) {
            EXPECT_EQ(store->Find(key), nullptr) << key;
            EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("entry \"") + key + "\""))
                << key;
        }
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "an unknown kind \"colour\""));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, file.string()));
    }
    // A plain connection counts the rows once the store is closed: all five are there, so skipping
    // a bad row on load does not delete it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &count, nullptr);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 5);
    sqlite3_finalize(count);
    sqlite3_close(db);
}

TEST_F(SqlitePrefsStoreTest, AFailedWriteIsLoggedAndTheSessionKeepsTheValue) {
    ASSERT_NO_FATAL_FAILURE(MakeDatabase(file, kOurSchema));
    // The trigger makes inserts fail while opening, reading and deleting still work, so only the
    // Set below is refused.
    MakeDatabase(file,
                 "CREATE TRIGGER refuse BEFORE INSERT ON prefs "
                 "BEGIN SELECT RAISE(ABORT, 'disk says no'); END;");
    auto store = Open();
    ASSERT_TRUE(store) << error;
    store->Set("coin", 500);
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string() + ": could not save \"coin\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "disk says no"));
    EXPECT_NE(store->lastWriteError().find("disk says no"), std::string::npos);
    EXPECT_EQ(*store->Find("coin"), PrefValue(500));
    // The trigger does not cover deletes, so this one succeeds although there is no such row.
    store->Delete("absent");
    EXPECT_EQ(store->lastWriteError(), "") << "a write that is kept clears the last failure";
    store.reset();
    store = Open();
    ASSERT_TRUE(store) << error;
    // The 500 lived in the session only; the file never took it, so a new store does not find it.
    EXPECT_EQ(store->Find("coin"), nullptr);
}

}  // namespace
}  // namespace engine
