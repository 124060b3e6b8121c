#pragma once
// Assets by resource path: settings records read from JSON, text assets, object templates.
//
// Files live under <content root>/resources/: a settings asset "VeskKit/QuorVeskKitInfo" is
// resources/VeskKit/QuorVeskKitInfo.json. The content root is, in order of precedence, the
// folder given to SetRoot, the environment variable PIROUETTE_CONTENT_DIR, and the folder
// the build was configured with.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/game_object.h"
#include "engine/resources/field_table.h"
#include "engine/resources/json_record.h"

namespace engine {

class Resources {
  public:
    // The settings record at `path`, loaded on first use. Every load of one path (and
    // type) returns the same object for the rest of the run. A missing or unreadable
    // file, or a field of the wrong type, is logged; what could not be read keeps the
    // record's defaults.
    template <FieldRecord T>
    static T& Load(std::string_view path) {
        void* record = LoadRecord(
            typeid(T), path,
            [](const nlohmann::json* json, const std::string& source) -> std::shared_ptr<void> {
                auto made = std::make_shared<T>();
                if (json) ReadJsonRecord(*json, *made, source);
                return made;
            });
        return *static_cast<T*>(record);
    }

    // The text of resources/<path>.txt, .csv or .json (the first that exists), or empty
    // with an error logged.
    static std::optional<std::string> LoadText(std::string_view path);

    // Object templates: `builder` fills a fresh template object (named after the last
    // part of the path) the first time a world asks for it.
    using TemplateBuilder = std::function<void(GameObject&)>;
    static void RegisterTemplate(std::string path, TemplateBuilder builder);
    static bool HasTemplate(std::string_view path);
    // The current world's template at `path`, or null with an error when none is
    // registered there.
    static GameObject* LoadTemplate(std::string_view path);

    // Changes the content root (an empty path returns to the default) and forgets the
    // records loaded so far, so later loads read the new files.
    static void SetRoot(std::filesystem::path dir);
    static std::filesystem::path Root();
    // <root>/resources
    static std::filesystem::path Folder();

    // Later loads read the files again. Records handed out before stay valid (they are
    // kept until the process ends) but are no longer the ones Load returns.
    static void UnloadAll();

  private:
    using Maker = std::shared_ptr<void> (*)(const nlohmann::json* json, const std::string& source);
    static void* LoadRecord(std::type_index type, std::string_view path, Maker make);
};

}  // namespace engine
