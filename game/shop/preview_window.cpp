/*
 * Dresses two figures with wardrobe items: the shop's preview rig and the player's dancer. Both go
 * through the same helpers, which either switch pieces on and off (hair, body, acce) or change a
 * material (tone, tutu). Awake finds the rig's elements and copies the worn indices from the shop
 * manager, and Start then shows them. After that SetPreviewItem and SetPlayerItem choose by slot;
 * the preview remembers the pieces it shows, while the player calls are told the old piece by the
 * caller.
 */
#include "game/shop/preview_window.h"

#include <string>

#include "engine/core/game_object.h"
#include "game/run/character_elements.h"
#include "game/run/player_controller.h"
#include "game/shop/shop_manager.h"

namespace {

using Pieces = CharacterElements::Pieces;

// Pick turns the id into an optional entry; nothing happens when that is empty or the piece at the
// entry is null.
void ShowPiece(const Pieces& pieces, int id, bool shown, const char* what) {
    if (auto entry = CharacterElements::Pick(id, pieces.size(), what))
        if (auto& piece = pieces[*entry]) piece->SetActive(shown);
}

void SetSkin(CharacterElements& elements, int id) {
    if (!elements.skinTone) return;
    if (auto entry = CharacterElements::Pick(id, elements.skinColor.size(), "skinColor"))
        elements.skinTone->color = elements.skinColor[*entry];
}

void SetTutuPattern(CharacterElements& elements, int id) {
    if (!elements.tutuMat) return;
    if (auto entry = CharacterElements::Pick(id, elements.tutu.size(), "tutu"))
        elements.tutuMat->mainTexture = elements.tutu[*entry];
}

// Hides `current` and shows `next` of a slot's joined list.
void SwapPiece(const Pieces& pieces, int current, int next, const char* what) {
    // Hiding comes first so that a swap to the same id ends with the piece shown; the other order
    // would leave it hidden.
    ShowPiece(pieces, current, false, what);
    ShowPiece(pieces, next, true, what);
}

}  // namespace

void PreviewWindow::Awake() {
    if (rig) elements = rig->gameObject().GetComponent<CharacterElements>();
    shopManager = ShopManager::Instance;
    playerController = PlayerController::Instance;
    GetSavedData();
}

void PreviewWindow::Start() {
    SetInitPreview();
}

void PreviewWindow::GetSavedData() {
    if (!shopManager) return;
    const auto& worn = shopManager->currentIndexs;
    currentTone = worn[static_cast<std::size_t>(ItemType::Tone)];
    currentHair = worn[static_cast<std::size_t>(ItemType::Hair)];
    currentBody = worn[static_cast<std::size_t>(ItemType::Body)];
    currentTutu = worn[static_cast<std::size_t>(ItemType::Tutu)];
    currentAcce = worn[static_cast<std::size_t>(ItemType::Acce)];
}

// Switches the worn pieces on but hides no others, so it relies on the rest of the rig's pieces
// being off already.
void PreviewWindow::SetInitPreview() {
    if (!elements) return;
    SetSkin(*elements, currentTone);
    ShowPiece(elements->hair, currentHair, true, "hair");
    ShowPiece(elements->body, currentBody, true, "body");
    ShowPiece(elements->acce, currentAcce, true, "acce");
    SetTutuPattern(*elements, currentTutu);
}

// Splits a slot's items into two pages: ids below the normal count are on page 0, the rest on page
// 1. With six entries in hair_N, item 5 gives 0 and item 6 gives 1. Tone counts its whole colour
// list, so every valid tone is on page 0.
int PreviewWindow::GetTabIndex(int index, int itemIndex) const {
    if (!elements) return 0;
    std::size_t normalCount = 0;
    switch (static_cast<ItemType>(index)) {
        case ItemType::Tone:
            normalCount = elements->skinColor.size();
            break;
        case ItemType::Hair:
            normalCount = elements->hair_N.size();
            break;
        case ItemType::Body:
            normalCount = elements->body_N.size();
            break;
        case ItemType::Tutu:
            normalCount = elements->tutu_N.size();
            break;
        case ItemType::Acce:
            normalCount = elements->acce_N.size();
            break;
        default:
            return 0;
    }
    return itemIndex >= static_cast<int>(normalCount) ? 1 : 0;
}

void PreviewWindow::SetPreviewItem(ItemType type, int next) {
    switch (type) {
        case ItemType::Hair:
            PreviewHair(next);
            break;
        case ItemType::Body:
            PreviewBody(next);
            break;
        case ItemType::Acce:
            PreviewAcce(next);
            break;
        case ItemType::Tutu:
            PreviewTutu(next);
            break;
        // Tone, and any value outside the enumeration, takes the default branch.
        default:
            PreviewTone(next);
            break;
    }
}

void PreviewWindow::SetPlayerItem(ItemType type, int current, int next) {
    switch (type) {
        case ItemType::Hair:
            PlayerHair(current, next);
            break;
        case ItemType::Body:
            PlayerBody(current, next);
            break;
        case ItemType::Acce:
            PlayerAcce(current, next);
            break;
        case ItemType::Tutu:
            PlayerTutu(next);
            break;
        default:
            PlayerTone(next);
            break;
    }
}

// The new colour overwrites the old one, so there is nothing to hide and no need to update
// currentTone.
void PreviewWindow::PreviewTone(int next) {
    if (elements) SetSkin(*elements, next);
}

void PreviewWindow::PreviewHair(int next) {
    if (!elements) return;
    SwapPiece(elements->hair, currentHair, next, "hair");
    // currentHair must be updated after the swap, or the next preview would hide the wrong piece
    // and leave two shown.
    currentHair = next;
}

void PreviewWindow::PreviewBody(int next) {
    if (!elements) return;
    SwapPiece(elements->body, currentBody, next, "body");
    currentBody = next;
}

void PreviewWindow::PreviewTutu(int next) {
    if (elements) SetTutuPattern(*elements, next);
}

void PreviewWindow::PreviewAcce(int next) {
    if (!elements) return;
    SwapPiece(elements->acce, currentAcce, next, "acce");
    currentAcce = next;
}

void PreviewWindow::PlayerTone(int next) {
    if (playerController && playerController->elements) SetSkin(*playerController->elements, next);
}

void PreviewWindow::PlayerHair(int current, int next) {
    if (playerController && playerController->elements)
        SwapPiece(playerController->elements->hair, current, next, "hair");
}

void PreviewWindow::PlayerBody(int current, int next) {
    if (playerController && playerController->elements)
        SwapPiece(playerController->elements->body, current, next, "body");
}

void PreviewWindow::PlayerTutu(int next) {
    if (!playerController || !playerController->elements) return;
    CharacterElements& worn = *playerController->elements;
    SetTutuPattern(worn, next);
    // The particle colour is picked from its own list, so an id with no entry there still changes
    // the pattern and leaves the particles as they were.
    if (playerController->tutuParticle)
        if (auto entry = CharacterElements::Pick(next, worn.tutuColor.size(), "tutuColor"))
            playerController->tutuParticle->startColor = worn.tutuColor[*entry];
}

void PreviewWindow::PlayerAcce(int current, int next) {
    if (playerController && playerController->elements)
        SwapPiece(playerController->elements->acce, current, next, "acce");
}
