/*
 * Connects the start screen's buttons to the level manager, the shop, the consent services and a
 * settings panel. Awake hooks up the buttons, while Update polls for the consent state until one
 * is available. Starting a run is guarded by the level manager's gameStarted flag, and the tutu
 * offer takes effect from the ad's reward callback. Managers and service hooks are looked up at
 * the moment of use and tested, so a press does nothing when its target is absent.
 */
#include "game/screens/level_start.h"

#include <string>

#include "engine/core/tween.h"
#include "game/run/level_manager.h"
#include "game/run/player_controller.h"
#include "game/run/run_services.h"
#include "game/screens/button_listener.h"
#include "game/shop/shop_manager.h"

void LevelStart::Awake() {
    ListenTo(goButton, *this, &LevelStart::OnStartClick);
    ListenTo(skinButton, *this, &LevelStart::SkinButton);
    ListenTo(dressButton, *this, &LevelStart::DressButton);
    ListenTo(tutuButton, *this, &LevelStart::TutuButton);
    ListenTo(shopButton, *this, &LevelStart::ShopButton);
    ListenTo(tutuEnlargeButton, *this, &LevelStart::TutuEnlarge);
    ListenTo(settingsButton, *this, &LevelStart::SettingsButton);
    ListenTo(cancelSettingsButton, *this, &LevelStart::CancelSettings);
    ListenTo(GDPRButton, *this, &LevelStart::OnGDPRButtonClick);
    ListenTo(IAPButton, *this, &LevelStart::IAP_Button);
    ListenTo(cancelIAPButton, *this, &LevelStart::CancelIAP);

    // The offer pops in a moment after the screen appears.
    if (tutuEnlargeButton) {
        // The growth begins 0.25 seconds in and takes 0.1, so the button reaches full size after
        // 0.35 seconds.
        engine::Sequence popIn = engine::MakeSequence();
        popIn.AppendInterval(0.25f);
        popIn.Append(engine::DOScale(tutuEnlargeButton->transform(), 1.0f, 0.1f));
        popIn.SetLink(*this);
    }
}

void LevelStart::Update() {
    if (GDPRPanelShown) return;
    auto& consentOf = RunServices::Get().consent;
    std::optional<RunServices::Consent> consent = consentOf ? consentOf() : std::nullopt;
    // An unset hook and an empty answer both end here with the flag still false, so the next frame
    // asks again.
    if (!consent) return;
    if (GDPRStatus) GDPRStatus->SetText(consent->status);
    if (consent->applies && settingsButton) settingsButton->gameObject().SetActive(true);
    GDPRPanelShown = true;
}

void LevelStart::OnStartClick() {
    LevelManager* director = LevelManager::Instance.get();
    // The touch area and the go button both lead here; only the first starts the run.
    if (!director || director->gameStarted) return;
    // The flag is set before the event goes out, so a listener that leads back here finds the run
    // already started.
    director->gameStarted = true;
    if (startPanel) startPanel->SetActive(false);
    director->CallStartEvent();
}

void LevelStart::TutuEnlarge() {
    LevelManager* director = LevelManager::Instance.get();
    if (!director) return;
    // The reward may arrive after this screen has gone, so the callback tests the reference first.
    engine::Ref<LevelStart> self = this;
    director->ShowRewardedAd(
        "RV:Tutu_Enlarge:Level_" + std::to_string(director->currentLevel),
        [self] {
            if (self) self->EnlargeTutu();
        },
        nullptr);
}

void LevelStart::EnlargeTutu() {
    if (PlayerController* player = PlayerController::Instance.get()) player->EnlaregeTutu();
    if (LevelManager* director = LevelManager::Instance.get()) director->SendEvent("Tutu_Enlarge");
    if (!tutuEnlargeButton) return;
    // Taken once per attempt: no second press while the button shrinks away.
    tutuEnlargeButton->SetInteractable(false);
    // The opening pop-in could still be running if the reward came quickly, and it would pull the
    // scale towards 1 while this shrinks it to 0.
    engine::KillTweens(tutuEnlargeButton->transform());
    engine::DOScale(tutuEnlargeButton->transform(), 0.0f, 0.25f);
}

void LevelStart::OpenShop(int tab) {
    // The tab is stored before activation, so code that runs as the panel wakes already sees the
    // new value.
    if (ShopManager* shop = ShopManager::Instance.get()) shop->currentShop = tab;
    if (shopPanel) shopPanel->SetActive(true);
}

void LevelStart::SkinButton() {
    OpenShop(0);
}
void LevelStart::ShopButton() {
    OpenShop(1);
}
void LevelStart::DressButton() {
    OpenShop(2);
}
void LevelStart::TutuButton() {
    OpenShop(3);
}

void LevelStart::SettingsButton() {
    if (!settingsPanel) return;
    settingsPanel->SetActive(true);
    // Growth starts from the panel's present scale, which CancelSettings puts back to 0.
    engine::DOScale(settingsPanel->transform(), 1.0f, 0.1f);
}

void LevelStart::CancelSettings() {
    if (!settingsPanel) return;
    settingsPanel->SetActive(false);
    // A grow still running would finish on the hidden panel; the next opening grows from 0.
    engine::KillTweens(settingsPanel->transform());
    settingsPanel->transform().SetLocalScale({0, 0, 0});
}

void LevelStart::OnGDPRButtonClick() {
    // The form hook may be unset; the settings panel closes either way.
    if (auto& show = RunServices::Get().showConsentForm) show();
    CancelSettings();
}

void LevelStart::IAP_Button() {
    if (LevelManager* director = LevelManager::Instance.get()) director->OpenIAP();
}

void LevelStart::CancelIAP() {
    if (LevelManager* director = LevelManager::Instance.get()) director->CloseIAP();
}
