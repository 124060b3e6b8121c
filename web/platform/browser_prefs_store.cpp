/*
 * Keeps preferences in a memory cache and mirrors them to one local storage item. Open fills the
 * cache from the stored JSON; after that each change updates the cache and Store writes the whole
 * set back. Text crosses from JavaScript as malloc'd copies that TakeText turns into strings and
 * frees.
 */
#include "web/platform/browser_prefs_store.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/prefs/prefs_json.h"

namespace {

// Text of the item, or null when it is absent; a page without storage answers -1.
// clang-format off
EM_JS(char*, pirouette_storage_get, (const char* item, int* unusable), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(item));
        if (text === null) return 0;
        // lengthBytesUTF8 leaves out the terminating zero, hence the extra byte.
        var size = lengthBytesUTF8(text) + 1;
        var copy = _malloc(size);
        stringToUTF8(text, copy, size);
        return copy;
    } catch (e) {
        // HEAP32 is indexed in 4-byte ints, so the byte address is divided by 4.
        HEAP32[unusable >> 2] = 1;
        return 0;
    }
});

// 0 when stored; otherwise the browser's reason, to be freed by the caller.
EM_JS(char*, pirouette_storage_set, (const char* item, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(item), UTF8ToString(text));
        return 0;
    } catch (e) {
        // A script can throw any value, so one without a message is turned into text itself.
        var reason = String(e && e.message ? e.message : e);
        var size = lengthBytesUTF8(reason) + 1;
        var copy = _malloc(size);
        stringToUTF8(reason, copy, size);
        return copy;
    }
});
// clang-format on

std::optional<std::string> TakeText(char* text) {
    if (!text) return std::nullopt;
    std::string copy(text);
    std::free(text);
    return copy;
}

}  // namespace

namespace engine {

std::unique_ptr<BrowserPrefsStore> BrowserPrefsStore::Open(std::string* error) {
    int unusable = 0;
    std::optional<std::string> text = TakeText(pirouette_storage_get(kItem, &unusable));
    // A null text alone could mean a missing item; the flag tells a storage that threw apart from
    // that, and must be checked first.
    if (unusable) {
        *error = "the browser's local storage cannot be used on this page";
        return nullptr;
    }
    std::vector<PrefEntry> entries;
    if (!text) Log::Info("no preferences are stored in this browser yet: starting fresh");
    if (text) {
        std::string reason;
        auto parsed = ParsePrefsJson(*text, &reason);
        if (parsed) {
            entries = std::move(*parsed);
        } else {
            Log::Error(std::string("the preferences in the browser's local storage (") + kItem +
                       ") are damaged: " + reason +
                       "; starting fresh, the damaged copy is kept as " + kDamagedItem);
            // The damaged text must be copied now: the next Set or Delete overwrites kItem. If the
            // copy fails, that is logged and the store still opens empty.
            if (auto problem = TakeText(pirouette_storage_set(kDamagedItem, text->c_str())))
                Log::Error("cannot keep the damaged preferences: " + *problem);
        }
    }
    return std::unique_ptr<BrowserPrefsStore>(new BrowserPrefsStore(std::move(entries)));
}

std::string BrowserPrefsStore::Describe() const {
    return std::string("browser local storage (") + kItem + ")";
}

void BrowserPrefsStore::Store(const char* action, const std::string& key) {
    // A failed write is only logged; the cache keeps the change, and the next successful write
    // stores it too.
    std::string text = PrefsToJson(cache_.Entries());
    if (auto problem = TakeText(pirouette_storage_set(kItem, text.c_str())))
        Log::Error(std::string("cannot ") + action + (key.empty() ? "" : " \"" + key + "\"") +
                   " in the browser's local storage: " + *problem);
}

void BrowserPrefsStore::Set(const std::string& key, PrefValue value) {
    // The cache changes first because Store serialises what it holds.
    cache_.Set(key, std::move(value));
    Store("save", key);
}

void BrowserPrefsStore::Delete(const std::string& key) {
    cache_.Delete(key);
    Store("delete", key);
}

void BrowserPrefsStore::DeleteAll() {
    cache_.DeleteAll();
    Store("delete every preference", "");
}

}  // namespace engine
