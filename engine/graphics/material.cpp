/*
 * Stores surface settings by property name. The well-known colour and texture names are routed to
 * the public fields, so access by name and direct field access see the same value; other names go
 * to per-type maps.
 */
#include "engine/graphics/material.h"

namespace engine {

void Material::SetColor(std::string_view property, const Color& value) {
    if (property == kColor)
        color = value;
    else if (property == kEmissionColor)
        emissionColor = value;
    else
        colors_.insert_or_assign(std::string(property), value);
}

Color Material::GetColor(std::string_view property) const {
    if (property == kColor) return color;
    if (property == kEmissionColor) return emissionColor;
    auto it = colors_.find(property);
    // The fallback is transparent black, which a caller can tell from a stored clear colour only
    // through HasColor.
    return it == colors_.end() ? Color::clear() : it->second;
}

bool Material::HasColor(std::string_view property) const {
    // The two field-backed names count as present even if nobody has set them.
    return property == kColor || property == kEmissionColor || colors_.count(property) > 0;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    if (property == kMainTexture)
        mainTexture = std::move(texture);
    else
        textures_.insert_or_assign(std::string(property), std::move(texture));
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    if (property == kMainTexture) return mainTexture;
    auto it = textures_.find(property);
    // A texture stored as null reads the same as one never set.
    return it == textures_.end() ? nullptr : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
    floats_.insert_or_assign(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

}  // namespace engine
