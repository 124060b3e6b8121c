// The desktop's store: an SQLite file in the player's data folder.
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/sqlite_prefs_store.h"

namespace engine {

bool PlayerPrefs::OpenDefault() {
    return OpenFile(App::persistentDataPath() / kFileName);
}

bool PlayerPrefs::OpenFile(const std::filesystem::path& file) {
    // The old store closes first: a file opened again must not find itself locked.
    Use(nullptr);
    std::string error;
    auto store = SqlitePrefsStore::Open(file, &error);
    if (!store) {
        Log::Error(error);
        Log::Error("preferences are kept in memory only for this run; " + file.string() +
                   " is left untouched");
        Use(nullptr);
        return false;
    }
    Log::Info("preferences: " + file.string());
    Use(std::move(store));
    return true;
}

}  // namespace engine
