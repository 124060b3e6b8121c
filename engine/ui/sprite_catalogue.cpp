/*
 * Finds sprite entries by exact name in the catalogue that Resources loads.
 */
#include "engine/ui/sprite_catalogue.h"

#include "engine/resources/resources.h"

namespace engine {

const SpriteCatalogue& SpriteCatalogue::Current() {
    return Resources::Load<SpriteCatalogue>(kResourcePath);
}

const SpriteEntry* SpriteCatalogue::Find(std::string_view name) const {
    // The first of duplicate names wins.
    for (const SpriteEntry& entry : sprites)
        if (entry.name == name) return &entry;
    return nullptr;
}

}  // namespace engine
