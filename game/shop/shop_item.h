#pragma once
// An item of the asset catalogue, with its unlock flag and video countdown kept as typed
// persistent settings.
#include <memory>
#include <string>

#include "kova/hard_data.h"

enum class ShopType : int { Hair = 0, Dress = 1 };

std::string ShopTypeName(ShopType type);

class ShopItem {
  public:
    int id = 0;
    int cost = 0;
    std::string propic;
    ShopType stype = ShopType::Hair;
    std::shared_ptr<KOVA::HardData<bool>> _IsUnlocked;
    std::shared_ptr<KOVA::HardData<int>> _AdsToUnlock;

    void Init(ShopType stype);
    // False before Init.
    bool IsUnlocked() const;
    // 0 before Init.
    int AdsRemainingToUnlock() const;
    void WatchedAAd();
};
