#pragma once
// The names of the game's sound cues and music, one place for the game and the mixer's
// sound table to agree on. docs/trace.md lists when each is raised.
#include <array>
#include <string_view>

namespace SoundCue {

// The run
inline constexpr std::string_view kTutuGrow = "tutu_grow";
inline constexpr std::string_view kTutuShrink = "tutu_shrink";
inline constexpr std::string_view kSawHit = "saw_hit";
inline constexpr std::string_view kCoinTouch = "coin_touch";
inline constexpr std::string_view kCoinArrive = "coin_arrive";
inline constexpr std::string_view kRivalKick = "rival_kick";
inline constexpr std::string_view kIceEnter = "ice_enter";
inline constexpr std::string_view kIceLeave = "ice_leave";
inline constexpr std::string_view kFall = "fall";
inline constexpr std::string_view kHop = "hop";
inline constexpr std::string_view kFinishFlight = "finish_flight";
inline constexpr std::string_view kFinishTap = "finish_tap";
inline constexpr std::string_view kMultiplier = "multiplier";
// The screens and the shop
inline constexpr std::string_view kButton = "button";
inline constexpr std::string_view kCoinCount = "coin_count";
inline constexpr std::string_view kClaim = "claim";
inline constexpr std::string_view kGiftUnwrap = "gift_unwrap";
inline constexpr std::string_view kDailyGift = "daily_gift";
inline constexpr std::string_view kRevive = "revive";
inline constexpr std::string_view kNoCoins = "no_coins";
inline constexpr std::string_view kPurchase = "purchase";
inline constexpr std::string_view kUnlock = "unlock";

inline constexpr std::array kAll = {
    kTutuGrow,   kTutuShrink, kSawHit,    kCoinTouch, kCoinArrive,   kRivalKick,
    kIceEnter,   kIceLeave,   kFall,      kHop,       kFinishFlight, kFinishTap,
    kMultiplier, kButton,     kCoinCount, kClaim,     kGiftUnwrap,   kDailyGift,
    kRevive,     kNoCoins,    kPurchase,  kUnlock,
};

// The loop under the start screen and the run.
inline constexpr std::string_view kTheme = "theme";

}  // namespace SoundCue
