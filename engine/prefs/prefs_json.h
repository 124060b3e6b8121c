#pragma once
// The store's entries as one JSON text and back, for stores that keep a single text (the
// browser's local storage): {"version":1,"entries":{"key":{"kind":"int","value":3},...}}.
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/prefs_store.h"

namespace engine {

std::string PrefsToJson(const std::vector<PrefEntry>& entries);
// Nullopt with *error saying what is wrong when the text is damaged.
std::optional<std::vector<PrefEntry>> ParsePrefsJson(const std::string& text, std::string* error);

}  // namespace engine
