/*
 * Runs the end-of-level payout, where a sweeping pointer picks a multiplier for the coins earned.
 * UpdateGetButton supplies the base amount and sets the bar moving; Update then moves the pointer
 * and refreshes the claim label. ClaimReward freezes the pointer and reaches Reward directly on
 * level 1 or through an ad on other levels, while NoReward keeps the base coins. The left_ flag is
 * shared by all these exits, so coins are saved and the next level loaded once.
 */
#include "game/screens/success.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/audio/sound.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/core/tween.h"
#include "game/run/game_manager.h"
#include "game/run/ping_pong.h"
#include "game/run/sound_cues.h"

namespace {

void ShowGrowing(engine::GameObject& object) {
    object.SetActive(true);
    engine::DOScale(object.transform(), 1.0f, 0.25f);
}

}  // namespace

void Success::UpdateGetButton(int x) {
    coinEarned = x;
    if (getButtonText) getButtonText->SetText("GET  <sprite=0> " + std::to_string(coinEarned));
    startWaving = true;
}

void Success::Awake() {
    engine::Ref<Success> self = this;
    if (claimButton)
        claimButton->onClick.AddListener([self] {
            if (self) self->ClaimReward();
        });
    if (getButton)
        getButton->onClick.AddListener([self] {
            if (self) self->NoReward();
        });
    levelManager = LevelManager::Instance;
    if (levelManager && levelManager->currentLevel == 1) {
        // The first level's claim is free: no video icon, the label takes its place.
        if (vidIcon) vidIcon->SetActive(false);
        if (claimButtonText) {
            engine::Transform& label = claimButtonText->transform();
            label.SetLocalPosition({0, label.localPosition().y, 0});
        }
    }
}

void Success::Start() {
    StartCoroutine(Appear());
}

engine::Routine Success::Appear() {
    // The panel comes in after 0.5 seconds and the plain get button a second later, at 1.5.
    co_await engine::WaitForSeconds(0.5f);
    if (interactablePanel) ShowGrowing(interactablePanel->gameObject());
    if (levelManager) levelManager->ShowFTUEPrompt();
    co_await engine::WaitForSeconds(1.0f);
    if (getButton) ShowGrowing(getButton->gameObject());
}

void Success::Update() {
    // Nothing moves until UpdateGetButton has supplied the coin amount.
    if (!startWaving) return;
    if (!takenClaim) {
        if (pointer) {
            engine::Transform& moving = pointer->transform();
            float p = PingPong(engine::Time::time(), 1.0f);
            // Maps p to a position centred on the bar: 0 gives -kPointerReach, 0.5 gives 0 and 1
            // gives +kPointerReach.
            moving.SetLocalPosition(
                {p * 2 * kPointerReach - kPointerReach, moving.localPosition().y, 0});
        }
        UpdateClaimButton();
    }
    if (ray) ray->transform().Rotate({0, 0, 20.0f * engine::Time::deltaTime()});
}

int Success::MultiplierAt(float x) {
    // The bands mirror around the centre and exclude their upper edge: x = -59 pays 5 times, x =
    // -60 pays 4, and 335 or beyond pays 2.
    float distance = std::fabs(x);
    if (distance < 60) return 5;
    if (distance < 200) return 4;
    if (distance < 335) return 3;
    return 2;
}

int Success::TakeBarPosition() const {
    // Without a pointer the bar reads its lowest band.
    return MultiplierAt(pointer ? pointer->transform().localPosition().x : kPointerReach);
}

void Success::UpdateClaimButton() {
    // With 50 coins and the pointer at x = 100, the band is 4 and the label shows 200.
    const int claim = coinEarned * TakeBarPosition();
    if (claimButtonText) claimButtonText->SetText("CLAIM\n <sprite=0> " + std::to_string(claim));
    // The coins count up and down with the pointer, audibly once the bar is in view.
    if (claim == shownClaim_ || !interactablePanel ||
        !interactablePanel->gameObject().activeInHierarchy())
        return;
    // A negative shownClaim_ marks that no amount has been counted yet, so the first one is
    // recorded silently.
    if (shownClaim_ >= 0) engine::Sound::Play(SoundCue::kCoinCount, *this);
    shownClaim_ = claim;
}

void Success::ClaimReward() {
    if (left_ || !levelManager) return;
    // Stopping the pointer before reading it keeps the label and the multiplier in step while an
    // ad plays.
    takenClaim = true;
    multiplier = TakeBarPosition();
    std::string level = std::to_string(levelManager->currentLevel);
    if (levelManager->currentLevel == 1) {
        engine::Ref<LevelManager> director = levelManager;
        Reward();
        // The next level loads at the end of the frame; the director is still there.
        if (director) director->SendEvent("Free:Coin_Multiplier:Level_" + level);
        return;
    }
    engine::Ref<Success> self = this;
    levelManager->ShowRewardedAd(
        "RV:Coin_Multiplier:Level_" + level,
        [self] {
            if (self) self->Reward();
        },
        [self] {
            // When the ad ends without a reward, the player still gets the base coins and moves
            // on.
            if (self) self->NoReward();
        });
}

void Success::Reward() {
    if (left_) return;
    // Set before anything is paid, so a second callback or press cannot pay again.
    left_ = true;
    engine::Sound::Play(SoundCue::kClaim, *this);
    // The two amounts differ by the base coins: 50 at multiplier 4 adds 200 here and saves 250
    // below. KeepBaseCoins saves the base alone, so either way out stores it once.
    if (levelManager) levelManager->AddCoin(coinEarned * multiplier, false);
    if (GameManager* session = GameManager::Instance.get())
        session->SaveCoin(coinEarned * (multiplier + 1));
    TraceLeaving("claim");
    if (!levelManager) return;
    levelManager->SendEvent("Coin_Multiplier");
    levelManager->LoadNextLevel();
}

void Success::NoReward() {
    // KeepBaseCoins makes the same test, but without this one a late call would still load the
    // next level again.
    if (left_) return;
    KeepBaseCoins("get");
    if (levelManager) levelManager->LoadNextLevel();
}

void Success::KeepBaseCoins(const char* choice) {
    if (left_) return;
    left_ = true;
    if (GameManager* session = GameManager::Instance.get()) session->SaveCoin(coinEarned);
    TraceLeaving(choice);
}

void Success::TraceLeaving(const char* choice) const {
    GameManager* session = GameManager::Instance.get();
    nlohmann::json fields = {{"name", "success"},
                             {"op", choice},
                             {"coins", coinEarned},
                             {"shown", levelManager ? levelManager->totalCoin : 0},
                             {"stored", session ? session->totalCoin : 0}};
    // The multiplier is fixed only by a claim, so other choices leave it out. The string_view
    // makes this compare text, as == on two char pointers would compare addresses.
    if (std::string_view(choice) == "claim") fields["multiplier"] = multiplier;
    engine::Trace::Emit("screen", std::move(fields));
}
