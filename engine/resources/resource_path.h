#pragma once
// Resource paths name assets under the content folder, like "VeskKit/QuorVeskKitInfo".
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ResourcePath {
  public:
    // Why `path` may not be used, or empty when it is a plain relative path. A path must
    // not climb out of the resources folder or point elsewhere: no "..", no leading '/',
    // no backslash or drive letter, no empty or "." part, no control characters.
    static std::optional<std::string> Problem(std::string_view path);
    static bool IsSafe(std::string_view path) { return !Problem(path); }
    // The last part of the path: "GameAnalytics/Quor_GameAnalytics" gives "Quor_GameAnalytics".
    static std::string_view Leaf(std::string_view path);
};

}  // namespace engine
