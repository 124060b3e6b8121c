/*
 * Either button closes the prompt; yes also sets currentShop to 4 before the shop panel opens and
 * then passes 1 to the item panel's OnButtonClick. A missing target only skips its own step.
 */
#include "game/screens/enough_coin_prompt.h"

#include "game/run/level_manager.h"
#include "game/shop/item_panel.h"
#include "game/shop/shop_manager.h"

void EnoughCoinPrompt::Awake() {
    if (yesButton) yesButton->onClick.AddListener([this] { YesButton(); });
    if (noButton) noButton->onClick.AddListener([this] { NoButton(); });
}

void EnoughCoinPrompt::YesButton() {
    gameObject().SetActive(false);
    if (ShopManager::Instance) ShopManager::Instance->currentShop = 4;
    if (LevelManager::Instance) LevelManager::Instance->OpenShopPanel();
    if (itemPanel) itemPanel->OnButtonClick(1);
}

void EnoughCoinPrompt::NoButton() {
    gameObject().SetActive(false);
}
