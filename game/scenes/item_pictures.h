#pragma once
// The wardrobe's pictures, drawn offscreen from the shop's preview figure: one picture per
// item (its piece worn alone, its tutu pattern, its skin colour), kept once drawn, and the
// live view of the preview figure itself.
#include <string>

#include "engine/core/game_object.h"
#include "game/scenes/dancer_figure.h"
#include "game/shop/item_type.h"

namespace ItemPictures {

// The sprite name of an item's picture: "item_Hair_3".
std::string Name(ItemType type, int id);

// Makes `image`'s object draw item `id` of `type` on the figure into the picture its image
// shows.
void Add(engine::GameObject& imageObject, ItemType type, int id, const DancerFigure& figure);

// The figure under `stage`, drawn every frame into the picture "shop_preview".
void AddLivePreview(engine::GameObject& imageObject, engine::GameObject& stage);
inline constexpr const char* kPreviewName = "shop_preview";

}  // namespace ItemPictures
