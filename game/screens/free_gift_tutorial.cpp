/*
 * Moves a pointing hint from one object to the next as two buttons are pressed in turn, then hides
 * itself and stores a preference key. Both handlers test whether that key exists, not its value,
 * so later presses change nothing.
 */
#include "game/screens/free_gift_tutorial.h"

#include "engine/prefs/player_prefs.h"

namespace {
constexpr const char* kDemo = "demo";
}

void FreeGiftTutorial::Awake() {
    if (storeButton) storeButton->onClick.AddListener([this] { OnStoreButton(); });
    if (freeGiftButton) freeGiftButton->onClick.AddListener([this] { OnFreeGiftButton(); });
    if (handSign1) handSign1->SetActive(true);
}

void FreeGiftTutorial::OnStoreButton() {
    if (engine::PlayerPrefs::HasKey(kDemo)) return;
    if (handSign1) handSign1->SetActive(false);
    if (handSign2) handSign2->SetActive(true);
}

void FreeGiftTutorial::OnFreeGiftButton() {
    if (engine::PlayerPrefs::HasKey(kDemo)) return;
    if (handSign2) handSign2->SetActive(false);
    gameObject().SetActive(false);
    engine::PlayerPrefs::SetInt(kDemo, 1);
}
