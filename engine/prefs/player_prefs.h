#pragma once
// The game's persistent key-value store: int, float and text entries by key. Every write
// is durable when it returns and goes to the trace. Main thread only.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/prefs_store.h"

namespace engine {

class PlayerPrefs {
  public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    // A key that is absent, or holds another kind, reads as the fallback.
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Nothing to do: every write is already durable.
    static void Save() {}

    // The entry of any kind, for tools; Entries lists them all, ordered by key.
    static std::optional<PrefValue> Get(const std::string& key);
    static std::vector<PrefEntry> Entries();

    // Replaces the store (the old one is closed); null stands for a fresh in-memory store,
    // which is also what is used before any store is opened.
    static void Use(std::unique_ptr<PrefsStore> store);
    // Opens the platform's store: kFileName in App::persistentDataPath() on the desktop,
    // the browser's local storage in the page. False when it could not be used.
    static bool OpenDefault();
    // Opens an SQLite store file. When it cannot be used, the file and the reason are
    // logged, the file is left alone, the run goes on with an empty in-memory store, and
    // the answer is false.
    static bool OpenFile(const std::filesystem::path& file);
    // "memory" or the file in use, for messages.
    static std::string Describe();
};

}  // namespace engine
