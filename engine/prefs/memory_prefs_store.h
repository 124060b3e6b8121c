#pragma once
// Preferences that last as long as the process: for tests, and the fallback when the store
// file cannot be used.
#include <unordered_map>

#include "engine/prefs/prefs_store.h"

namespace engine {

class MemoryPrefsStore : public PrefsStore {
  public:
    MemoryPrefsStore() = default;
    explicit MemoryPrefsStore(std::vector<PrefEntry> entries);

    const PrefValue* Find(const std::string& key) const override;
    void Set(const std::string& key, PrefValue value) override;
    void Delete(const std::string& key) override;
    void DeleteAll() override;
    std::vector<PrefEntry> Entries() const override;
    std::string Describe() const override { return "memory"; }

  private:
    std::unordered_map<std::string, PrefValue> entries_;
};

}  // namespace engine
