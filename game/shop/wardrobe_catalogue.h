#pragma once
// The wardrobe's shop data: per slot, each item's price, how it is unlocked and its tile
// frames (in id order, normal items first), and the item each gift of the gift bar gives.
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/resources/field_table.h"
#include "game/shop/item_category.h"
#include "game/shop/item_type.h"

struct CatalogueItem {
    int price = 0;
    std::string category = "Coin";
    // The tile's frame, plain and highlighted; the item's own picture lies on it.
    std::string normal = "tile";
    std::string selected = "tile_selected";
    static constexpr auto Fields() {
        return std::tuple{engine::Field{"price", &CatalogueItem::price},
                          engine::Field{"category", &CatalogueItem::category},
                          engine::Field{"normal", &CatalogueItem::normal},
                          engine::Field{"selected", &CatalogueItem::selected}};
    }
};

struct CatalogueGift {
    std::string type = "Tone";
    int id = 0;
    static constexpr auto Fields() {
        return std::tuple{engine::Field{"type", &CatalogueGift::type},
                          engine::Field{"id", &CatalogueGift::id}};
    }
};

struct WardrobeCatalogue {
    std::vector<CatalogueItem> tone, hair, body, tutu, acce;
    std::vector<CatalogueGift> gifts;
    static constexpr auto Fields() {
        return std::tuple{engine::Field{"tone", &WardrobeCatalogue::tone},
                          engine::Field{"hair", &WardrobeCatalogue::hair},
                          engine::Field{"body", &WardrobeCatalogue::body},
                          engine::Field{"tutu", &WardrobeCatalogue::tutu},
                          engine::Field{"acce", &WardrobeCatalogue::acce},
                          engine::Field{"gifts", &WardrobeCatalogue::gifts}};
    }
    static constexpr const char* kResourcePath = "Game/Wardrobe";

    const std::vector<CatalogueItem>& Slot(ItemType type) const;
    // Item `id` of a slot; an id the catalogue does not list reads as a free coin item
    // (logged), so a short catalogue never leaves a tile without data.
    CatalogueItem Item(ItemType type, int id) const;
};

// "Coin", "Ads_1" or "Ads_3"; empty for any other text.
std::optional<ItemCategory> ItemCategoryFromName(std::string_view name);
