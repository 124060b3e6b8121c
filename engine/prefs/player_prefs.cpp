/*
 * Forwards preference calls to one process-wide store and traces the changes. Writes reach the
 * store first and the trace afterwards. Typed reads go through Read, which falls back when the key
 * or the kind does not match. Use swaps the store behind all of these calls, so pointers obtained
 * from the old one must not be kept.
 */
#include "engine/prefs/player_prefs.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/prefs/memory_prefs_store.h"

namespace engine {
namespace {

// Built on first use, so preferences work before any store is chosen; returning a reference to the
// pointer lets Use replace it.
std::unique_ptr<PrefsStore>& Current() {
    static std::unique_ptr<PrefsStore> store = std::make_unique<MemoryPrefsStore>();
    return store;
}

PrefsStore& Store() {
    return *Current();
}

// A float's shortest decimal form read as a double, so 0.1f shows as 0.1 in the trace
// rather than 0.10000000149011612.
nlohmann::json TraceNumber(float value) {
    // JSON has no NaN or infinity, so these are traced as null.
    if (!std::isfinite(value)) return nullptr;
    char buffer[32];
    // to_chars does not end its text with a zero, which strtod needs; the shortest form of a float
    // leaves ample room for it in 32 bytes.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

void TraceSet(const std::string& key, const PrefValue& value) {
    if (!Trace::Active()) return;
    nlohmann::json shown;
    if (auto* number = std::get_if<int>(&value))
        shown = *number;
    else if (auto* real = std::get_if<float>(&value))
        shown = TraceNumber(*real);
    else
        shown = std::get<std::string>(value);
    Trace::Emit("pref", {{"op", "set"},
                         {"key", key},
                         {"kind", std::string(PrefKindName(KindOf(value)))},
                         {"value", std::move(shown)}});
}

template <class T>
T Read(const std::string& key, const T& fallback) {
    const PrefValue* value = Store().Find(key);
    if (!value) return fallback;
    // Kinds are not converted: an int 3 read as a float gives the fallback.
    auto* typed = std::get_if<T>(value);
    return typed ? *typed : fallback;
}

}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Store().Set(key, value);
    TraceSet(key, value);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Store().Set(key, value);
    TraceSet(key, value);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Store().Set(key, value);
    // Calling TraceSet copies the text into a PrefValue, so the check here spares that copy when
    // no trace is running.
    if (Trace::Active()) TraceSet(key, value);
}

int PlayerPrefs::GetInt(const std::string& key, int fallback) {
    return Read(key, fallback);
}

float PlayerPrefs::GetFloat(const std::string& key, float fallback) {
    return Read(key, fallback);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
    return Read(key, fallback);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return Store().Find(key) != nullptr;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store().Delete(key);
    if (Trace::Active()) Trace::Emit("pref", {{"op", "delete"}, {"key", key}});
}

void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
    if (Trace::Active()) Trace::Emit("pref", {{"op", "delete_all"}});
}

std::optional<PrefValue> PlayerPrefs::Get(const std::string& key) {
    const PrefValue* value = Store().Find(key);
    if (!value) return std::nullopt;
    // Returns a copy, which stays valid after later writes or a change of store.
    return *value;
}

std::vector<PrefEntry> PlayerPrefs::Entries() {
    return Store().Entries();
}

void PlayerPrefs::Use(std::unique_ptr<PrefsStore> store) {
    // Close the old store first: an SQLite file reopened here must not find itself locked.
    Current().reset();
    // Store() dereferences this pointer without a check, so it must never be left null after the
    // swap.
    Current() = store ? std::move(store) : std::make_unique<MemoryPrefsStore>();
}

std::string PlayerPrefs::Describe() {
    return Store().Describe();
}

}  // namespace engine
