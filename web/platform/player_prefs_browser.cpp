// The page's store: the browser's local storage.
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "web/platform/browser_prefs_store.h"

namespace engine {

// Tries to open the browser store and passes it to Use; on failure passes null and returns false,
// so the caller can tell.
bool PlayerPrefs::OpenDefault() {
    std::string error;
    auto store = BrowserPrefsStore::Open(&error);
    if (!store) {
        Log::Error(error + "; preferences are kept in memory only for this visit");
        Use(nullptr);
        return false;
    }
    // Describe runs before the move, which gives store away.
    Log::Info("preferences: " + store->Describe());
    Use(std::move(store));
    return true;
}

}  // namespace engine
