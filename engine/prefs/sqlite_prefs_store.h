#pragma once
// Preferences in an SQLite file: WAL journal, one committed transaction per write, so a
// process killed at any moment keeps every write that returned. The file is held under an
// exclusive lock while open, since the entries are cached in memory and a second writer
// would silently diverge from the cache.
#include <filesystem>
#include <memory>

#include "engine/prefs/memory_prefs_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefsStore : public PrefsStore {
  public:
    // Marks the store files this game made, so someone else's database is never taken over.
    static constexpr int kApplicationId = 0x50524546;  // "PREF"
    static constexpr int kSchemaVersion = 1;

    // Opens the file, creating it when absent. On failure returns null with *error set to a
    // sentence naming the file and the reason; the file is then left exactly as it was.
    // busyTimeoutMs is how long to wait for another process to let go of the file.
    static std::unique_ptr<SqlitePrefsStore> Open(const std::filesystem::path& file,
                                                  std::string* error, int busyTimeoutMs = 250);
    // Opens an existing file to read it. Where the file and its folder may be written, this
    // is Open (taking the lock, so a running game is noticed); where they may not, nothing
    // can be writing them either, and the file is read as it lies, changing nothing. Writes
    // to a store opened that way fail.
    static std::unique_ptr<SqlitePrefsStore> OpenToRead(const std::filesystem::path& file,
                                                        std::string* error,
                                                        int busyTimeoutMs = 250);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    const PrefValue* Find(const std::string& key) const override { return cache_.Find(key); }
    void Set(const std::string& key, PrefValue value) override;
    void Delete(const std::string& key) override;
    void DeleteAll() override;
    std::vector<PrefEntry> Entries() const override { return cache_.Entries(); }
    std::string Describe() const override { return file_.string(); }
    // Why the last write failed; empty when it was kept.
    const std::string& lastWriteError() const { return writeError_; }

  private:
    // Lets only Open construct, while make_unique still can.
    struct Token {
        explicit Token() = default;
    };

  public:
    SqlitePrefsStore(Token, std::filesystem::path file, sqlite3* db);

  private:
    static std::unique_ptr<SqlitePrefsStore> OpenWith(const std::filesystem::path& file,
                                                      std::string* error, int busyTimeoutMs,
                                                      bool readOnly);
    bool Prepare(std::string* error);
    bool Load(std::string* error);
    // Runs a prepared write to its end; a failure is logged with the action and key.
    void Run(sqlite3_stmt* statement, const char* action, const std::string* key);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    MemoryPrefsStore cache_;
    std::string writeError_;
};

}  // namespace engine
