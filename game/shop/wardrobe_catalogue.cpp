/*
 * Looks up shop data by slot and id, and turns category text into its enum value. Slot picks the
 * list; Item adds the bounds check and returns a copy, so its result does not depend on the
 * catalogue's lifetime.
 */
#include "game/shop/wardrobe_catalogue.h"

#include "engine/core/log.h"

const std::vector<CatalogueItem>& WardrobeCatalogue::Slot(ItemType type) const {
    switch (type) {
        case ItemType::Hair:
            return hair;
        case ItemType::Body:
            return body;
        case ItemType::Tutu:
            return tutu;
        case ItemType::Acce:
            return acce;
        // Everything not named above, Tone included, reads the tone list.
        default:
            return tone;
    }
}

CatalogueItem WardrobeCatalogue::Item(ItemType type, int id) const {
    const auto& items = Slot(type);
    if (id >= 0 && id < static_cast<int>(items.size())) return items[static_cast<std::size_t>(id)];
    engine::Log::Warning(std::string("wardrobe catalogue \"") + kResourcePath + "\" lists no " +
                         ItemTypeName(type) + " item " + std::to_string(id) +
                         "; it is offered as a free coin item");
    return {};
}

// The match is exact, so "ads_1" yields nothing.
std::optional<ItemCategory> ItemCategoryFromName(std::string_view name) {
    if (name == "Coin") return ItemCategory::Coin;
    if (name == "Ads_1") return ItemCategory::Ads_1;
    if (name == "Ads_3") return ItemCategory::Ads_3;
    return std::nullopt;
}
