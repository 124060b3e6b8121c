/*
 * Keeps one process-wide table of template builders and, for each world, the objects made from
 * them. RegisterTemplate checks the path and stores a builder; LoadTemplate copies it out and
 * hands it to the current world's ResourceTemplates, which builds the object on the first request
 * and returns the same one afterwards. Registering a path again affects only later builds.
 */
#include "engine/resources/resource_templates.h"

#include <mutex>

#include "engine/core/log.h"
#include "engine/resources/resource_path.h"

namespace engine {
namespace {

struct BuilderRegistry {
    std::mutex mutex;
    std::map<std::string, Resources::TemplateBuilder, std::less<>> builders;
};

BuilderRegistry& Builders() {
    static BuilderRegistry registry;
    return registry;
}

}  // namespace

GameObject& ResourceTemplates::Get(const std::string& path,
                                   const Resources::TemplateBuilder& builder) {
    if (auto it = built_.find(path); it != built_.end())
        if (GameObject* existing = it->second.get()) return *existing;
    GameObject& made = world_.CreateTemplate(std::string(ResourcePath::Leaf(path)));
    // Stored before the builder runs, so a builder that asks for its own path, directly or through
    // another template, gets the unfinished object instead of recursing without end.
    built_[path] = Ref<GameObject>(made);
    if (builder) builder(made);
    return made;
}

void Resources::RegisterTemplate(std::string path, TemplateBuilder builder) {
    if (auto problem = ResourcePath::Problem(path)) {
        Log::Error("Resources: refused the template path \"" + path + "\": " + *problem);
        return;
    }
    auto& registry = Builders();
    std::lock_guard lock(registry.mutex);
    registry.builders[std::move(path)] = std::move(builder);
}

bool Resources::HasTemplate(std::string_view path) {
    auto& registry = Builders();
    std::lock_guard lock(registry.mutex);
    return registry.builders.find(path) != registry.builders.end();
}

GameObject* Resources::LoadTemplate(std::string_view path) {
    if (auto problem = ResourcePath::Problem(path)) {
        Log::Error("Resources: refused the template path \"" + std::string(path) +
                   "\": " + *problem);
        return nullptr;
    }
    TemplateBuilder builder;
    {
        auto& registry = Builders();
        std::lock_guard lock(registry.mutex);
        auto it = registry.builders.find(path);
        if (it == registry.builders.end()) {
            Log::Error("Resources: no object template is registered at \"" + std::string(path) +
                       "\"");
            return nullptr;
        }
        // A copy, so it stays usable if another thread replaces the entry once the lock is
        // released.
        builder = it->second;
    }
    // Built outside the lock: a builder may load other templates.
    return &World::Current().Service<ResourceTemplates>().Get(std::string(path), builder);
}

}  // namespace engine
