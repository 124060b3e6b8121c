/*
 * Creates the persistent settings of a group's items under the group's type.
 */
#include "game/shop/shop_group.h"

void ShopGroup::Init() {
    for (ShopItem& item : items) item.Init(type);
}
