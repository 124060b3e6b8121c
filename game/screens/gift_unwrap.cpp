/*
 * Plays a timed unwrapping of one gift and records the outcome. Awake takes the gift number from
 * the game manager; it indexes both giftItems, which names the item, and gifts, which holds its
 * display object. Shake then runs the show and brings in the buttons. Claiming gift 0 pays out at
 * once, while other numbers go through a rewarded ad first; both paths end in UnwrapGift, which
 * saves the item's state and makes it the current choice for its slot.
 */
#include "game/screens/gift_unwrap.h"

#include <cmath>

#include "engine/audio/sound.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/run/game_manager.h"
#include "game/run/level_manager.h"
#include "game/run/sound_cues.h"
#include "game/screens/design_events.h"
#include "game/shop/shop_manager.h"

void GiftUnwrap::Awake() {
    if (playButton) playButton->onClick.AddListener([this] { ClaimGift(); });
    if (loseButton) loseButton->onClick.AddListener([this] { LoseIt(); });
    // Without a game manager the number falls back to 0, which is also the gift claimed without an
    // ad.
    currentGift = GameManager::Instance ? GameManager::Instance->currentGift : 0;
    // Marking the gift seen must not take back an item already owned or part-unlocked.
    if (const GiftItem* item = Item(currentGift);
        item && engine::PlayerPrefs::GetInt(GetKey(item->type, item->id), 0) < 1)
        SaveGiftData(1, currentGift);
    // No ad is needed for gift 0, so the video icon goes and the label moves to x = 0, keeping its
    // height.
    if (currentGift == 0) {
        if (vidIcon) vidIcon->gameObject().SetActive(false);
        if (buttonText) {
            engine::Vector3 position = buttonText->transform().localPosition();
            buttonText->transform().SetLocalPosition({0, position.y, 0});
        }
    }
}

void GiftUnwrap::Start() {
    StartCoroutine(Shake());
}

const GiftItem* GiftUnwrap::Item(int id) const {
    // The bounds are tested before the cast to size_t, which would turn a negative number into a
    // huge index.
    if (id < 0 || id >= static_cast<int>(giftItems.size())) {
        engine::Log::Error("GiftUnwrap: no gift item for gift number " + std::to_string(id));
        return nullptr;
    }
    return &giftItems[static_cast<std::size_t>(id)];
}

engine::Routine GiftUnwrap::Shake() {
    // The box swings between x = -300 and 300. At 30 radians per second that is about 4.8 swings a
    // second, or between two and three in the 0.55 seconds.
    for (float t = 0; t < 0.55f; t += engine::Time::deltaTime()) {
        if (boxClosed) {
            engine::Transform& box = boxClosed->transform();
            box.SetLocalPosition(
                {300 * std::sin(30 * engine::Time::time()), box.localPosition().y, 0});
        }
        co_await engine::NextFrame();
    }
    if (boxClosed) boxClosed->SetActive(false);
    if (boxOpened) boxOpened->SetActive(true);
    engine::Sound::Play(SoundCue::kGiftUnwrap, *this);
    // This list is filled separately from giftItems, so it needs its own bounds and null test. A
    // missing display object is logged and the routine goes on, so the buttons still appear.
    if (currentGift >= 0 && currentGift < static_cast<int>(gifts.size()) &&
        gifts[static_cast<std::size_t>(currentGift)]) {
        engine::Transform& gift = *gifts[static_cast<std::size_t>(currentGift)];
        gift.gameObject().SetActive(true);
        engine::DOScale(gift, engine::Vector3(500, 500, 500), 0.5f);
        engine::DOLocalMoveY(gift, 200, 0.25f);
    } else {
        engine::Log::Error("GiftUnwrap: no display object for gift number " +
                           std::to_string(currentGift));
    }
    co_await engine::WaitForSeconds(0.25f);
    if (boxOpened) engine::DOScale(boxOpened->transform(), engine::Vector3(0, 0, 0), 1);
    co_await engine::WaitForSeconds(0.25f);
    if (interactablePanel) {
        interactablePanel->gameObject().SetActive(true);
        engine::DOScale(*interactablePanel, engine::Vector3(1, 1, 1), 0.25f);
    }
    // The way to decline arrives late: 0.25 + 0.25 + 1.5 puts it two seconds after the box opens.
    co_await engine::WaitForSeconds(1.5f);
    if (loseButton) {
        loseButton->gameObject().SetActive(true);
        engine::DOScale(loseButton->transform(), engine::Vector3(1, 1, 1), 0.25f);
    }
}

void GiftUnwrap::ClaimGift() {
    if (!Item(currentGift)) return;
    if (currentGift == 0) {
        UnwrapGift();
        SendDesignEvent("Free:Unwrap_Gift:" + GetAdsMessage(currentGift));
        return;
    }
    if (!LevelManager::Instance) return;
    // The ad may end after this screen is gone, so the callback holds a reference and tests it
    // before use.
    engine::Ref<GiftUnwrap> self = this;
    LevelManager::Instance->ShowRewardedAd(
        "RV:Unwrap_Gift:" + GetAdsMessage(currentGift),
        [self] {
            if (self) self->UnwrapGift();
        },
        nullptr);
}

void GiftUnwrap::UnwrapGift() {
    if (!Item(currentGift)) return;
    engine::Sound::Play(SoundCue::kClaim, *this);
    // Awake writes 1 only over values below 1, so this 3 survives if the same gift is shown again.
    SaveGiftData(3, currentGift);
    SaveTypeIndex(currentGift);
    gameObject().SetActive(false);
    SendDesignEvent("Unwrap_Gift");
}

void GiftUnwrap::LoseIt() {
    gameObject().SetActive(false);
}

void GiftUnwrap::SaveGiftData(int data, int _id) {
    const GiftItem* item = Item(_id);
    if (!item) return;
    engine::PlayerPrefs::SetInt(GetKey(item->type, item->id), data);
}

void GiftUnwrap::SaveTypeIndex(int _id) {
    const GiftItem* item = Item(_id);
    if (!item) return;
    const int slot = static_cast<int>(item->type);
    // The slot indexes currentIndexs below, so an item type outside the wardrobe's range must stop
    // here.
    if (slot < 0 || slot >= kItemTypeCount) {
        engine::Log::Error("GiftUnwrap: gift " + std::to_string(_id) + " names no wardrobe slot");
        return;
    }
    // The running shop and the stored preference both take the new item, so they agree without a
    // reload.
    if (ShopManager::Instance)
        ShopManager::Instance->currentIndexs[static_cast<std::size_t>(slot)] = item->id;
    engine::PlayerPrefs::SetInt(GetIndexKey(slot), item->id);
}

std::string GiftUnwrap::GetAdsMessage(int id) const {
    const int level = LevelManager::Instance ? LevelManager::Instance->currentLevel : 0;
    const GiftItem* item = Item(id);
    if (!item) return "Level_" + std::to_string(level) + ":";
    return "Level_" + std::to_string(level) + ":" + ItemTypeName(item->type) + "_" +
           std::to_string(item->id);
}

std::string GiftUnwrap::GetKey(ItemType type, int id) {
    return "Item_" + ItemTypeName(type) + "_" + std::to_string(id);
}

std::string GiftUnwrap::GetIndexKey(int id) {
    return "Index_" + std::to_string(id);
}
