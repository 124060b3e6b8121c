/*
 * Holds preferences in a hash map, where a write replaces the entry under the same key.
 */
#include "engine/prefs/memory_prefs_store.h"

#include <algorithm>

namespace engine {

MemoryPrefsStore::MemoryPrefsStore(std::vector<PrefEntry> entries) {
    // Later duplicates win: entries a = 1 and then a = 2 leave 2.
    for (auto& entry : entries) entries_.insert_or_assign(entry.key, std::move(entry.value));
}

const PrefValue* MemoryPrefsStore::Find(const std::string& key) const {
    auto it = entries_.find(key);
    // The pointer stays valid until this entry is erased; inserting other keys does not move it.
    return it == entries_.end() ? nullptr : &it->second;
}

void MemoryPrefsStore::Set(const std::string& key, PrefValue value) {
    entries_.insert_or_assign(key, std::move(value));
}

void MemoryPrefsStore::Delete(const std::string& key) {
    entries_.erase(key);
}

void MemoryPrefsStore::DeleteAll() {
    entries_.clear();
}

std::vector<PrefEntry> MemoryPrefsStore::Entries() const {
    std::vector<PrefEntry> out;
    out.reserve(entries_.size());
    for (auto& [key, value] : entries_) out.push_back({key, value});
    // The hash map has no useful order, so the copy is sorted by key.
    std::sort(out.begin(), out.end(),
              [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
    return out;
}

}  // namespace engine
