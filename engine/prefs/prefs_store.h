#pragma once
// The preference store's backend interface: string keys to int, float or text entries.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

enum class PrefKind { Int, Float, Text };

// "int", "float" or "text": the names used in the trace, the store file and the command line.
std::string_view PrefKindName(PrefKind kind);

// Alternatives in PrefKind order, so index() is the kind.
using PrefValue = std::variant<int, float, std::string>;

PrefKind KindOf(const PrefValue& value);

struct PrefEntry {
    std::string key;
    PrefValue value;
};

// Reads come from memory; a write returns once it is durable (or has failed and been
// logged, in which case the session still sees the new value).
class PrefsStore {
  public:
    virtual ~PrefsStore() = default;

    virtual const PrefValue* Find(const std::string& key) const = 0;
    virtual void Set(const std::string& key, PrefValue value) = 0;
    virtual void Delete(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Every entry, ordered by key.
    virtual std::vector<PrefEntry> Entries() const = 0;
    // Where the entries live, for messages: a file path, or "memory".
    virtual std::string Describe() const = 0;
};

}  // namespace engine
