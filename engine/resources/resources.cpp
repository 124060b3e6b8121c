/*
 * Finds asset files under the content root and keeps the process-wide table of settings records.
 * LoadRecord returns a cached record or has the caller's Maker build one, passing null when there
 * is no usable JSON, so a load yields an object even on failure. LoadText shares the path check
 * and file helpers but caches nothing. SetRoot and UnloadAll empty the table.
 */
#include "engine/resources/resources.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/resources/resource_path.h"

#ifndef PIROUETTE_CONTENT_DIR
#define PIROUETTE_CONTENT_DIR "content"
#endif

namespace engine {
namespace {

struct RecordRegistry {
    // Recursive because LoadRecord holds it while Folder calls Root, which locks it again.
    std::recursive_mutex mutex;
    std::optional<std::filesystem::path> root;
    // The type is part of the key because Load casts the untyped pointer back to T: one path
    // loaded as two types gives two separate records.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> loaded;
    // Records from before an unload, kept so references handed out never dangle.
    std::vector<std::shared_ptr<void>> retired;
};

RecordRegistry& Registry() {
    static RecordRegistry registry;
    return registry;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on `text`, not on `in`, so it comes back as empty text and
    // not as a failure.
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

bool IsFile(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

void RetireAll(RecordRegistry& registry) {
    for (auto& [key, record] : registry.loaded) registry.retired.push_back(std::move(record));
    registry.loaded.clear();
}

}  // namespace

void* Resources::LoadRecord(std::type_index type, std::string_view path, Maker make) {
    auto& registry = Registry();
    std::lock_guard lock(registry.mutex);
    auto key = std::make_pair(type, std::string(path));
    if (auto it = registry.loaded.find(key); it != registry.loaded.end()) return it->second.get();

    std::shared_ptr<void> record;
    if (auto problem = ResourcePath::Problem(path)) {
        Log::Error("Resources: refused the settings asset path \"" + std::string(path) +
                   "\": " + *problem + "; using defaults");
        record = make(nullptr, std::string(path));
    } else {
        std::filesystem::path file = Folder() / (std::string(path) + ".json");
        std::string source = file.string();
        if (!IsFile(file)) {
            Log::Error("Resources: no settings asset \"" + std::string(path) + "\" (" + source +
                       " is missing); using defaults");
            record = make(nullptr, source);
        } else if (auto text = ReadFile(file); !text) {
            Log::Error("Resources: could not read " + source + "; using defaults");
            record = make(nullptr, source);
        } else {
            nlohmann::json json = json_detail::ParseOrLog(*text, source);
            record = make(json.is_discarded() ? nullptr : &json, source);
        }
    }
    void* raw = record.get();
    // A record of defaults is stored too, so a missing file is logged once and not looked for
    // again until SetRoot or UnloadAll.
    registry.loaded.emplace(std::move(key), std::move(record));
    return raw;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    if (auto problem = ResourcePath::Problem(path)) {
        Log::Error("Resources: refused the text asset path \"" + std::string(path) +
                   "\": " + *problem);
        return std::nullopt;
    }
    std::filesystem::path base = Folder() / std::string(path);
    for (const char* extension : {".txt", ".csv", ".json"}) {
        std::filesystem::path file = base;
        // Appended instead of replacing an extension, so a dot in the name survives: "notes.v2"
        // becomes "notes.v2.txt".
        file += extension;
        if (!IsFile(file)) continue;
        auto text = ReadFile(file);
        if (!text) Log::Error("Resources: could not read the text asset " + file.string());
        return text;
    }
    Log::Error("Resources: no text asset \"" + std::string(path) + "\" (looked for " +
               base.string() + ".txt, .csv and .json)");
    return std::nullopt;
}

void Resources::SetRoot(std::filesystem::path dir) {
    auto& registry = Registry();
    std::lock_guard lock(registry.mutex);
    if (dir.empty())
        registry.root.reset();
    else
        registry.root = std::move(dir);
    // Done under the same lock as the root change, so no load can cache a record from the old
    // folder in between.
    RetireAll(registry);
}

std::filesystem::path Resources::Root() {
    auto& registry = Registry();
    std::lock_guard lock(registry.mutex);
    if (registry.root) return *registry.root;
    // A variable set to empty text counts as unset.
    if (const char* env = std::getenv("PIROUETTE_CONTENT_DIR"); env && *env) return env;
    return PIROUETTE_CONTENT_DIR;
}

std::filesystem::path Resources::Folder() {
    return Root() / "resources";
}

void Resources::UnloadAll() {
    auto& registry = Registry();
    std::lock_guard lock(registry.mutex);
    RetireAll(registry);
}

}  // namespace engine
