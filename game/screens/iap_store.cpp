/*
 * Runs a daily coin gift from a running clock and a due time shared with the game manager. Awake
 * sets the button's first state through ReadTime, Update counts down and unlocks it, and
 * ResetTimer pays out, moves the due time on and saves it as text. The flag readyToReceived tells
 * Update whether a countdown is still running. After a claim, notiStatus leads to the reminder
 * question, a scheduled reminder or neither.
 */
#include "game/screens/iap_store.h"

#include "engine/audio/sound.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/prefs/player_prefs.h"
#include "game/run/game_manager.h"
#include "game/run/level_manager.h"
#include "game/run/sound_cues.h"
#include "game/screens/design_events.h"
#include "game/screens/notification_manager.h"

void IAPStore::Awake() {
    levelManager = LevelManager::Instance;
    gameManager = GameManager::Instance;
    // ReadTime compares currentTime with the due time, so the clock must be set first, and both
    // need gameManager assigned above.
    RefreshCurrentTime();
    readyToReceived = ReadTime();
    if (giftButton) {
        giftButton->SetInteractable(readyToReceived);
        giftButton->onClick.AddListener([this] { ResetTimer(); });
    }
    notiStatus = engine::PlayerPrefs::GetInt(NOTIFIC, 0);
    if (notiStatus == 0) {
        if (yesNotiButton) yesNotiButton->onClick.AddListener([this] { YesNotiButton(); });
        if (noNotiButton) noNotiButton->onClick.AddListener([this] { NoNotiButton(); });
    }
    // This comes after ReadTime so that the gray look replaces the green or orange one chosen
    // there.
    if (levelManager && levelManager->currentLevel <= 1) {
        if (giftButton) giftButton->SetInteractable(false);
        SetLook(grayImage, engine::Color::white());
    }
}

void IAPStore::RefreshCurrentTime() {
    engine::DateTime start = gameManager ? gameManager->startDateTime : engine::DateTime::Now();
    currentTime = start.AddSeconds(engine::Time::realtimeSinceStartup());
}

void IAPStore::SetLook(const std::string& sprite, engine::Color labelColor) {
    if (giftButton)
        if (auto* image = giftButton->GetComponent<engine::Image>()) image->SetSprite(sprite);
    if (giftButtonText) giftButtonText->SetColor(labelColor);
}

bool IAPStore::ReadTime() {
    if (gameManager) nextGiftTime = gameManager->nextGiftTime;
    // A due time exactly equal to the clock already counts as ready, matching the strict less-than
    // in Update.
    if (currentTime >= nextGiftTime) {
        SetLook(greenImage, greenColor);
        return true;
    }
    SetLook(orangeImage, orangeColor);
    return false;
}

void IAPStore::Update() {
    RefreshCurrentTime();
    // Once the gift is ready there is nothing to count, until ResetTimer clears the flag.
    if (readyToReceived) return;
    if (currentTime < nextGiftTime) {
        if (giftButtonText)
            giftButtonText->SetText(StripMilliseconds(nextGiftTime - currentTime).ToString());
        return;
    }
    if (giftButtonText) giftButtonText->SetText("CLAIM");
    SetLook(greenImage, greenColor);
    if (giftButton) giftButton->SetInteractable(true);
    readyToReceived = true;
}

engine::TimeSpan IAPStore::StripMilliseconds(engine::TimeSpan time) {
    // Integer division drops the part below a second before scaling back, so 12.9 seconds becomes
    // 12.
    return engine::TimeSpan::FromTicks(time.Ticks() / engine::TimeSpan::kTicksPerSecond *
                                       engine::TimeSpan::kTicksPerSecond);
}

std::string IAPStore::PackTime(engine::DateTime time) {
    return std::to_string(time.ToBinary());
}

void IAPStore::ResetTimer() {
    engine::Sound::Play(SoundCue::kDailyGift, *this);
    // The 500 goes to both managers as separate literals, so a change to one must be made to the
    // other.
    if (levelManager) levelManager->AddCoin(500, false);
    if (gameManager) gameManager->SaveCoin(500);
    readyToReceived = false;
    if (giftButton) giftButton->SetInteractable(false);
    SetLook(orangeImage, orangeColor);
    // The day runs from the claim, not from the old due time: a gift due at 9:00 but claimed at
    // 11:00 is next due at 11:00 tomorrow.
    nextGiftTime = currentTime.AddDays(1);
    if (gameManager) gameManager->nextGiftTime = nextGiftTime;
    engine::PlayerPrefs::SetString(TIMER, PackTime(nextGiftTime));
    const int level = levelManager ? levelManager->currentLevel : 0;
    SendDesignEvent("Free:Daily_Gift:Level_" + std::to_string(level));
    if (notiStatus == 0)
        StartCoroutine(NotificPopUp());
    else if (notiStatus == 1 && NotificationManager::Instance)
        NotificationManager::Instance->SendNotification(nextGiftTime);
}

engine::Routine IAPStore::NotificPopUp() {
    co_await engine::WaitForSeconds(1);
    OpenNotificPopUp();
}

void IAPStore::OpenNotificPopUp() {
    if (!notiPopUp) return;
    notiPopUp->SetActive(true);
    engine::DOScale(notiPopUp->transform(), engine::Vector3(1, 1, 1), 0.1f);
}

void IAPStore::CloseNotificPopUp() {
    if (notiPopUp) notiPopUp->SetActive(false);
}

void IAPStore::YesNotiButton() {
    // The answer holds for the rest of this scene too: the question is asked once.
    notiStatus = 1;
    engine::PlayerPrefs::SetInt(NOTIFIC, 1);
    CloseNotificPopUp();
    const int level = levelManager ? levelManager->currentLevel : 0;
    SendDesignEvent("Click:Daily_Gift_Notification:Level_" + std::to_string(level));
    // ResetTimer moved nextGiftTime on before the question came up, so the reminder is for the
    // next gift, not the one just claimed.
    if (NotificationManager::Instance)
        NotificationManager::Instance->SendNotification(nextGiftTime);
}

void IAPStore::NoNotiButton() {
    // As 2 is neither 0 nor 1, later claims neither ask again nor schedule a reminder.
    notiStatus = 2;
    engine::PlayerPrefs::SetInt(NOTIFIC, 2);
    CloseNotificPopUp();
}
