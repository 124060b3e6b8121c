/*
 * Loads a resource's text and names it after the last part of its path, or returns nothing when
 * loading fails.
 */
#include "kova/text_asset.h"

#include "engine/resources/resource_path.h"
#include "engine/resources/resources.h"

namespace KOVA {

std::optional<TextAsset> TextAsset::Load(std::string_view path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) return std::nullopt;
    return TextAsset{std::string(engine::ResourcePath::Leaf(path)), std::move(*text)};
}

}  // namespace KOVA
