#pragma once
// Object templates by resource path: builders registered for the process, templates
// built once per world on first use.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/resources/resources.h"

namespace engine {

class ResourceTemplates : public WorldService {
  public:
    explicit ResourceTemplates(World& world) : world_(world) {}

    // The world's template at `path`; built by `builder` when there is none yet (or the
    // one built before was destroyed).
    GameObject& Get(const std::string& path, const Resources::TemplateBuilder& builder);

  private:
    World& world_;
    std::map<std::string, Ref<GameObject>, std::less<>> built_;
};

}  // namespace engine
