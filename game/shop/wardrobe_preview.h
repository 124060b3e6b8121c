#pragma once
// What the wardrobe asks of the shop's preview: the shop's preview component implements it,
// so the worn selection works (and is tested) before and without the preview screen.
#include "game/shop/item_type.h"

class WardrobePreview {
  public:
    virtual ~WardrobePreview() = default;
    // The preview figure shows item `next` of slot `type`.
    virtual void SetPreviewItem(ItemType type, int next) = 0;
    // The player's dancer takes item `current` off and puts `next` on.
    virtual void SetPlayerItem(ItemType type, int current, int next) = 0;
    // The page (0 normal, 1 premium) of slot `index` that holds item `itemIndex`.
    virtual int GetTabIndex(int index, int itemIndex) const = 0;
};
