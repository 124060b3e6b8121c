#pragma once
// How a wardrobe item is unlocked.
enum class ItemCategory : int { Coin = 0, Ads_1 = 1, Ads_3 = 2 };
