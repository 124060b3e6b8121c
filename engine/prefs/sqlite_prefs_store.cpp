/*
 * Keeps preferences in an SQLite file, with a copy of the readable entries in cache_. Opening for
 * writing follows a strict order: set the locking, check that the file belongs here, load its
 * rows, switch the journal, create the table in an empty file, then prepare the write statements.
 * Each later change runs its statement through Run and is then repeated in cache_. A failed
 * opening gives a null store and a message, while a failed write is logged and the store stays in
 * use.
 */
#include "engine/prefs/sqlite_prefs_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/log.h"

namespace engine {
namespace {

// Why a statement failed, in words a player or tester can act on.
std::string Reason(sqlite3* db, int code) {
    // Extended result codes keep the basic code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and
    // 517 & 0xFF is 5, SQLITE_BUSY.
    switch (code & 0xFF) {
        case SQLITE_NOTADB:
            return "it is not a database";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "it is locked by another process (is the game or another pirouette command "
                   "running?)";
        case SQLITE_CORRUPT:
            return "it is damaged (" + std::string(sqlite3_errmsg(db)) + ")";
        case SQLITE_READONLY:
            return "it cannot be written (" + std::string(sqlite3_errmsg(db)) + ")";
        default:
            return sqlite3_errmsg(db);
    }
}

// Runs SQL that returns at most one value in its first row; empty text when none.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    // A failed prepare leaves the statement null, so there is nothing to finalize.
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(statement);
    out.clear();
    if (code == SQLITE_ROW) {
        // An SQL NULL gives a null pointer here and leaves the text empty.
        if (auto* text = sqlite3_column_text(statement, 0))
            out.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement, 0));
        code = SQLITE_OK;
    } else if (code == SQLITE_DONE) {
        // A statement that returns no row has still succeeded, so callers need to compare with
        // SQLITE_OK only.
        code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return code;
}

// One transaction makes the table, the id and the version appear together or not at all. The value
// column has no declared type, so SQLite stores ints, floats and text as they were bound, which
// DecodeRow depends on. It also allows NULL, needed for NaN.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA application_id = 1347568966;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
// The SQL text repeats these numbers by hand; the build stops if the constants change without it.
static_assert(SqlitePrefsStore::kApplicationId == 1347568966);
static_assert(SqlitePrefsStore::kSchemaVersion == 1);

// Reads one stored row; empty when its kind and value do not agree.
std::optional<PrefValue> DecodeRow(sqlite3_stmt* row, std::string& problem) {
    auto* kindText = sqlite3_column_text(row, 1);
    std::string kind = kindText ? reinterpret_cast<const char*>(kindText) : "";
    int type = sqlite3_column_type(row, 2);
    if (kind == "int") {
        if (type == SQLITE_INTEGER) {
            sqlite3_int64 value = sqlite3_column_int64(row, 2);
            // SQLite integers have 64 bits, so a value such as 3000000000 is refused here instead
            // of being cut down to an int.
            if (value >= INT_MIN && value <= INT_MAX) return static_cast<int>(value);
            problem = "an int out of range";
            return std::nullopt;
        }
    } else if (kind == "float") {
        // SQLite keeps a NaN as NULL.
        if (type == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
        // A whole number stored as an integer is also a valid float.
        if (type == SQLITE_FLOAT || type == SQLITE_INTEGER)
            return static_cast<float>(sqlite3_column_double(row, 2));
    } else if (kind == "text") {
        if (type == SQLITE_TEXT) {
            // The text is fetched before its length, because fetching may convert the value and
            // change the byte count. The explicit length keeps zero bytes inside the text.
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            return std::string(text, sqlite3_column_bytes(row, 2));
        }
    } else {
        problem = "an unknown kind \"" + kind + "\"";
        return std::nullopt;
    }
    // Reached when the kind is known but the stored type does not fit it, such as an int row
    // holding text.
    problem = "a " + kind + " entry holding something else";
    return std::nullopt;
}

// A URI that opens `file` for reading as it lies on disk: no lock, no journal, no
// shared-memory file, none of which a read-only folder could hold.
std::string ImmutableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (char c : std::filesystem::absolute(file).string()) {
        // In a URI these characters start the query, the fragment or an escape. A name like
        // a%b?.db becomes a%25b%3F.db; each escape takes three characters and a closing zero.
        if (c == '?' || c == '#' || c == '%') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?mode=ro&immutable=1";
}

}  // namespace

SqlitePrefsStore::SqlitePrefsStore(Token, std::filesystem::path file, sqlite3* db)
    : file_(std::move(file)), db_(db) {}

SqlitePrefsStore::~SqlitePrefsStore() {
    // Statements go before the connection, since sqlite3_close refuses to close one that still has
    // statements. Finalizing a null statement does nothing.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    sqlite3_finalize(removeAll_);
    sqlite3_close(db_);
}

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::filesystem::path& file,
                                                         std::string* error, int busyTimeoutMs) {
    return OpenWith(file, error, busyTimeoutMs, false);
}

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::OpenToRead(const std::filesystem::path& file,
                                                               std::string* error,
                                                               int busyTimeoutMs) {
    // A bare file name has no parent path and means the current folder.
    std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    // The folder counts too, because SQLite creates its journal beside the file. A missing file
    // also fails this test, so it is not created by opening to read.
    if (::access(file.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK) == 0)
        return Open(file, error, busyTimeoutMs);
    // The journal of a write-ahead log cannot be replayed without writing: its changes would
    // be missed.
    std::error_code ignored;
    std::filesystem::path journal = file;
    journal += "-wal";
    // On failure file_size returns the largest value, which is above 0, so the error code must be
    // checked as well: a missing journal counts as no pending changes.
    if (std::filesystem::file_size(journal, ignored) > 0 && !ignored) {
        if (error)
            *error = "preference store " + file.string() +
                     ": it is in a folder this user cannot write, and its journal " +
                     journal.filename().string() + " holds changes that cannot be read there";
        return nullptr;
    }
    return OpenWith(file, error, busyTimeoutMs, true);
}

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::OpenWith(const std::filesystem::path& file,
                                                             std::string* error, int busyTimeoutMs,
                                                             bool readOnly) {
    std::string ignored;
    std::string& message = error ? *error : ignored;
    // Returns a plain nullptr, so each failing step can set the message and leave in one
    // statement.
    auto fail = [&](const std::string& reason) {
        message = "preference store " + file.string() + ": " + reason;
        return nullptr;
    };

    sqlite3* db = nullptr;
    int code = readOnly ? sqlite3_open_v2(ImmutableUri(file).c_str(), &db,
                                          SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                        : sqlite3_open_v2(file.c_str(), &db,
                                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The store owns the handle from here on, failed or not, so every path closes it.
    auto store = std::make_unique<SqlitePrefsStore>(Token{}, file, db);
    if (code != SQLITE_OK) return fail("cannot open it: " + Reason(db, code));
    sqlite3_extended_result_codes(db, 1);
    // Set before the first statement that may meet another process's lock, so that it waits up to
    // this time before giving up.
    sqlite3_busy_timeout(db, busyTimeoutMs);

    // Exclusive before the first read: the lock is then taken at once and kept, and WAL
    // needs no shared-memory file. A file read as it lies takes no lock.
    std::string value;
    if (!readOnly && (code = QueryText(db, "PRAGMA locking_mode = EXCLUSIVE", value)) != SQLITE_OK)
        return fail(Reason(db, code));

    // Look before changing anything: a file that is not ours must stay untouched.
    std::string tableCount;
    // Opening alone does not read the file, so a file that is not a database, or is locked, is
    // found out here.
    if ((code = QueryText(db, "SELECT count(*) FROM sqlite_master", tableCount)) != SQLITE_OK)
        return fail(Reason(db, code));
    // A new or empty file has nothing in its schema table. It skips the identity checks and gets
    // its table further down.
    bool fresh = tableCount == "0";
    if (fresh && readOnly) return fail("it holds no preferences table");
    if (!fresh) {
        std::string applicationId, version, columns;
        // QueryText hands numbers back as text, so the comparisons below are between strings.
        if ((code = QueryText(db, "PRAGMA application_id", applicationId)) != SQLITE_OK ||
            (code = QueryText(db, "PRAGMA user_version", version)) != SQLITE_OK ||
            (code = QueryText(db,
                              "SELECT group_concat(name, ',') FROM "
                              "(SELECT name FROM pragma_table_info('prefs') ORDER BY cid)",
                              columns)) != SQLITE_OK)
            return fail(Reason(db, code));
        if (applicationId != std::to_string(kApplicationId))
            return fail("it holds another program's database (a foreign schema), not preferences");
        if (version != std::to_string(kSchemaVersion))
            return fail("its schema version is " + version + ", this game reads version " +
                        std::to_string(kSchemaVersion));
        // Names are joined in column order, so a different order is refused too. A missing prefs
        // table gives empty text, shown as none.
        if (columns != "key,kind,value")
            return fail("its prefs table has a foreign schema (columns: " +
                        (columns.empty() ? std::string("none") : columns) + ")");
    }

    // Read everything before the journal switch writes to the header, so a damaged file is
    // refused untouched.
    if (!fresh && !store->Load(&message)) return nullptr;
    // Writes prepared on a read-only file fail when run, with SQLite's "readonly" reason.
    if (readOnly) return store->Prepare(&message) ? std::move(store) : nullptr;

    // SQLite answers with the mode now in force and may keep the old one without an error, so the
    // answer is checked as well as the code.
    if ((code = QueryText(db, "PRAGMA journal_mode = WAL", value)) != SQLITE_OK)
        return fail(Reason(db, code));
    if (value != "wal")
        Log::Warning("preference store " + file.string() + ": WAL journal unavailable, using " +
                     value);
    // In WAL mode NORMAL keeps every commit through a process kill without a sync per write.
    if ((code = QueryText(db, "PRAGMA synchronous = NORMAL", value)) != SQLITE_OK)
        return fail(Reason(db, code));
    if (fresh) {
        char* detail = nullptr;
        code = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, &detail);
        // The message is copied before SQLite's buffer is freed.
        std::string reason = detail ? detail : "";
        sqlite3_free(detail);
        if (code != SQLITE_OK) {
            // A script that fails midway can leave its transaction open; the rollback removes
            // whatever part was done.
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return fail("cannot create the preferences table: " + reason);
        }
    }

    // Comes after the schema, because SQLite cannot prepare statements on a table that does not
    // exist yet.
    if (!store->Prepare(&message)) return nullptr;
    return store;
}

bool SqlitePrefsStore::Load(std::string* error) {
    sqlite3_stmt* rows = nullptr;
    int code = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &rows, nullptr);
    // A failed prepare skips the loop. Otherwise each row sets the code back to SQLITE_OK to allow
    // the next step, and the loop ends with SQLITE_DONE after the last row or with an error code.
    while (code == SQLITE_OK && (code = sqlite3_step(rows)) == SQLITE_ROW) {
        code = SQLITE_OK;
        auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        std::string key(keyText ? keyText : "", sqlite3_column_bytes(rows, 0));
        std::string problem;
        // A row that cannot be decoded does not stop the load; the remaining entries are still
        // read.
        if (auto value = DecodeRow(rows, problem))
            cache_.Set(key, std::move(*value));
        else
            Log::Warning("preference store " + file_.string() + ": entry \"" + key + "\" is " +
                         problem + "; it reads as absent and is kept in the file");
    }
    sqlite3_finalize(rows);
    // SQLITE_DONE is the only good ending: it means that every row was reached.
    if (code != SQLITE_DONE) {
        *error = "preference store " + file_.string() + ": cannot read it: " + Reason(db_, code);
        return false;
    }
    return true;
}

bool SqlitePrefsStore::Prepare(std::string* error) {
    int code = SQLITE_OK;
    for (auto [sql, statement] :
         {std::pair{"INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)",
                    &upsert_},
          std::pair{"DELETE FROM prefs WHERE key = ?1", &remove_},
          std::pair{"DELETE FROM prefs", &removeAll_}}) {
        // The statements are prepared once and reused for the store's lifetime. If one fails,
        // those already made are finalized by the destructor.
        if ((code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement,
                                       nullptr)) != SQLITE_OK) {
            *error = "preference store " + file_.string() + ": " + Reason(db_, code);
            return false;
        }
    }
    return true;
}

void SqlitePrefsStore::Run(sqlite3_stmt* statement, const char* action, const std::string* key) {
    // Cleared on each run, so it describes the latest write only.
    writeError_.clear();
    int code = sqlite3_step(statement);
    if (code != SQLITE_DONE) {
        writeError_ = "preference store " + file_.string() + ": could not " + action +
                      (key ? " \"" + *key + "\"" : std::string()) + ": " + Reason(db_, code);
        Log::Error(writeError_ + "; the change lasts only until the game closes");
    }
    // A statement must be reset before it can be bound and run again, also after a failure.
    // Clearing the bindings drops the pointers to the caller's text, which may not live beyond
    // this call.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

void SqlitePrefsStore::Set(const std::string& key, PrefValue value) {
    std::string_view kind = PrefKindName(KindOf(value));
    // SQLITE_STATIC makes SQLite use the text in place without a copy, so key, kind and value must
    // stay unchanged until Run returns.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, kind.data(), static_cast<int>(kind.size()), SQLITE_STATIC);
    // A float widens to double exactly, so the cast in DecodeRow gives the same float back.
    if (auto* number = std::get_if<int>(&value))
        sqlite3_bind_int(upsert_, 3, *number);
    else if (auto* real = std::get_if<float>(&value))
        sqlite3_bind_double(upsert_, 3, *real);
    else {
        auto& text = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    Run(upsert_, "save", &key);
    // The value moves only now, since the statement was still reading its text during Run. The
    // cache is updated even when the write failed.
    cache_.Set(key, std::move(value));
}

void SqlitePrefsStore::Delete(const std::string& key) {
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // Deleting a key that has no row still ends in SQLITE_DONE and is not an error.
    Run(remove_, "delete", &key);
    cache_.Delete(key);
}

void SqlitePrefsStore::DeleteAll() {
    // Clears the whole table, including rows that Load skipped and that are not in cache_.
    Run(removeAll_, "delete every entry", nullptr);
    cache_.DeleteAll();
}

}  // namespace engine
