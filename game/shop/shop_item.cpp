/*
 * Gives each catalogue item its own persistent unlock flag and video countdown. Init must run
 * first; until then WatchedAAd does nothing.
 */
#include "game/shop/shop_item.h"

std::string ShopTypeName(ShopType type) {
    switch (type) {
        case ShopType::Hair:
            return "Hair";
        case ShopType::Dress:
            return "Dress";
    }
    return std::to_string(static_cast<int>(type));
}

void ShopItem::Init(ShopType type) {
    stype = type;
    // Hair item 4 gets the keys UNLOCKED_Hair_4 and ADCOUNT_FOR_Hair_4.
    const std::string suffix = ShopTypeName(type) + "_" + std::to_string(id);
    _IsUnlocked = std::make_shared<KOVA::HardData<bool>>("UNLOCKED_" + suffix, false);
    _AdsToUnlock = std::make_shared<KOVA::HardData<int>>("ADCOUNT_FOR_" + suffix, 3);
}

bool ShopItem::IsUnlocked() const {
    return _IsUnlocked && _IsUnlocked->value();
}

int ShopItem::AdsRemainingToUnlock() const {
    return _AdsToUnlock ? _AdsToUnlock->value() : 0;
}

void ShopItem::WatchedAAd() {
    if (!_AdsToUnlock || !_IsUnlocked) return;
    *_AdsToUnlock = _AdsToUnlock->value() - 1;
    // The countdown starts at 3, so the third video unlocks the item.
    if (_AdsToUnlock->value() <= 0) *_IsUnlocked = true;
}
