/*
 * Both buttons close the notice by scaling it to zero and deactivating it, so showing it again
 * needs both undone; the store button also hides the shop panel before calling OpenIAP.
 */
#include "game/screens/coin_prompt.h"

#include "game/run/level_manager.h"

void CoinPrompt::Awake() {
    if (gotButton) gotButton->onClick.AddListener([this] { GotButton(); });
    if (storeButton) storeButton->onClick.AddListener([this] { StoreButton(); });
}

void CoinPrompt::GotButton() {
    transform().SetLocalScale({0, 0, 0});
    gameObject().SetActive(false);
}

void CoinPrompt::StoreButton() {
    transform().SetLocalScale({0, 0, 0});
    gameObject().SetActive(false);
    if (shopPanel) shopPanel->SetActive(false);
    if (LevelManager::Instance) LevelManager::Instance->OpenIAP();
}
