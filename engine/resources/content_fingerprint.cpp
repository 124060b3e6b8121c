/*
 * Walks a content folder into a sorted map of relative path to hash, handed back as a JSON object,
 * and words the difference between two such objects. The paths do double duty: they are the keys
 * matched between the two objects, and their prefix decides which of the two groups a difference
 * is listed under.
 */
#include "engine/resources/content_fingerprint.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace engine {
namespace {

std::string Fnv1a(std::ifstream& in) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) {
        // Through unsigned char, since a negative char would sign-extend and flip the upper bits
        // of the hash as well.
        hash ^= static_cast<unsigned char>(*it);
        hash *= 0x100000001b3ULL;
    }
    // Sixteen hex digits and the terminating null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

bool IsLevelFile(const std::string& path) {
    // Searching back from position 0 can match only at the start, so "mods/levels/a.json" counts
    // as settings.
    return path.rfind("levels/", 0) == 0;
}

}  // namespace

nlohmann::json ContentFingerprint(const std::filesystem::path& root) {
    std::map<std::string, std::string> files;  // sorted, so the same content writes the same
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file() || it->path().extension() == ".md") continue;
        std::ifstream in(it->path(), std::ios::binary);
        if (!in) continue;
        // Forward slashes on each platform, as the keys are compared across builds and IsLevelFile
        // looks for "levels/".
        files[it->path().lexically_relative(root).generic_string()] = Fnv1a(in);
    }
    return files;
}

std::string DescribeContentChange(const nlohmann::json& recorded, const nlohmann::json& current) {
    std::vector<std::string> levels, settings;
    auto note = [&](const std::string& path, const char* what) {
        (IsLevelFile(path) ? levels : settings).push_back(path + " " + what);
    };
    if (recorded.is_object())
        for (auto& [path, hash] : recorded.items()) {
            // Checked before the lookup below, because indexing a const object with a missing key
            // is undefined. When current is not an object this is true for each path, so all are
            // noted as removed.
            if (!current.contains(path))
                note(path, "removed");
            else if (current[path] != hash)
                note(path, "changed");
        }
    // The first pass cannot see paths that only current has. With no recorded object, each current
    // file is noted as added.
    if (current.is_object())
        for (auto& [path, hash] : current.items())
            if (!recorded.is_object() || !recorded.contains(path)) note(path, "added");
    std::string text;
    for (auto [group, list] :
         {std::pair{"level files differ: ", &levels}, std::pair{"settings differ: ", &settings}}) {
        if (list->empty()) continue;
        if (!text.empty()) text += "; ";
        text += group;
        for (std::size_t i = 0; i < list->size(); ++i) text += (i ? ", " : "") + (*list)[i];
    }
    return text;
}

}  // namespace engine
