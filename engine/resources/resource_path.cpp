/*
 * Checks the spelling of a resource path without touching the disk, and picks out its last part.
 * Problem returns the first objection it finds, or nothing when the path is acceptable.
 */
#include "engine/resources/resource_path.h"

namespace engine {

std::optional<std::string> ResourcePath::Problem(std::string_view path) {
    if (path.empty()) return "the path is empty";
    if (path.front() == '/') return "the path starts with '/'";
    // Matches anywhere, so a name such as "a..b" is refused too.
    if (path.find("..") != std::string_view::npos) return "the path contains \"..\"";
    if (path.find('\\') != std::string_view::npos) return "the path contains a backslash";
    if (path.find(':') != std::string_view::npos) return "the path contains ':'";
    for (char c : path)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return "the path contains a control character";
    std::size_t start = 0;
    // Runs once more when start equals the size, so "a/" is refused for its empty last part.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty()) return "the path has an empty part";
        if (part == ".") return "the path has a \".\" part";
        start = end + 1;
    }
    return std::nullopt;
}

// A view into the caller's text; it is empty when the path ends in a slash.
std::string_view ResourcePath::Leaf(std::string_view path) {
    auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace engine
