#pragma once
// A group of the asset catalogue: the items of one ShopType.
#include <vector>

#include "game/shop/shop_item.h"

class ShopGroup {
  public:
    ShopType type = ShopType::Hair;
    std::vector<ShopItem> items;

    void Init();
};
