#pragma once
// Preferences in the browser's local storage, as one JSON item rewritten on every write.
// Local storage writes are synchronous, so a write that returned survives the tab being
// closed. Entries are cached in memory; reads never touch the storage.
#include <memory>
#include <string>

#include "engine/prefs/memory_prefs_store.h"

namespace engine {

class BrowserPrefsStore : public PrefsStore {
  public:
    static constexpr const char* kItem = "pirouette.prefs";
    // Where a damaged item is kept, so starting fresh never destroys it.
    static constexpr const char* kDamagedItem = "pirouette.prefs.damaged";

    // Null with *error set when the page has no usable local storage. A missing item is a
    // fresh store; a damaged one is set aside (kDamagedItem), logged, and started afresh.
    static std::unique_ptr<BrowserPrefsStore> Open(std::string* error);

    const PrefValue* Find(const std::string& key) const override { return cache_.Find(key); }
    void Set(const std::string& key, PrefValue value) override;
    void Delete(const std::string& key) override;
    void DeleteAll() override;
    std::vector<PrefEntry> Entries() const override { return cache_.Entries(); }
    std::string Describe() const override;

    // The stored text of the entries, and back; nullopt with *error for a damaged text.
    static std::string Serialize(const std::vector<PrefEntry>& entries);
    static std::optional<std::vector<PrefEntry>> Parse(const std::string& text, std::string* error);

  private:
    explicit BrowserPrefsStore(std::vector<PrefEntry> entries) : cache_(std::move(entries)) {}
    void Store(const char* action, const std::string& key);

    MemoryPrefsStore cache_;
};

}  // namespace engine
