/*
 * Searches one fixed table by name or by number, and folds a list of names into a bit mask.
 */
#include "engine/physics/layer_mask.h"

#include <array>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

// Both lookups return the first match, so names and numbers must stay unique. Numbers must also
// lie within 0..31, because GetMask shifts a bit by them.
constexpr std::array<std::pair<int, std::string_view>, 10> kLayers{{
    {0, "Default"},
    {1, "TransparentFX"},
    {2, "Ignore Raycast"},
    {4, "Water"},
    {5, "UI"},
    {8, "Ground"},
    {9, "Ice"},
    {10, "AI"},
    {11, "Player"},
    {12, "Ragdoll"},
}};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (const auto& [layer, layerName] : kLayers)
        if (layerName == name) return layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    for (const auto& [number, layerName] : kLayers)
        if (number == layer) return std::string(layerName);
    return {};
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("layer mask: no layer is named \"" + std::string(name) + "\"");
            continue;
        }
        // "Ground" and "Ice" are layers 8 and 9, giving 256 | 512 = 768; repeating a name changes
        // nothing.
        mask |= 1 << layer;
    }
    return mask;
}

}  // namespace engine
