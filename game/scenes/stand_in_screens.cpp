/*
 * Turns a press on a screen into calls on the shared LevelManager, which is looked up afresh each
 * time; without one, every handler here does nothing.
 */
#include "game/scenes/stand_in_screens.h"

#include "engine/core/game_object.h"
#include "game/run/game_manager.h"
#include "game/run/level_manager.h"

void StandInStart::OnPointerDown(const engine::PointerEventData&) {
    LevelManager* director = LevelManager::Instance.get();
    if (!director || director->gameStarted) return;
    // Set before the event goes out, so whatever it calls already finds the run started.
    director->gameStarted = true;
    director->CallStartEvent();
    gameObject().SetActive(false);
}

void StandInScreens::Next() {
    LevelManager* director = LevelManager::Instance.get();
    if (!director) return;
    // Coins are saved before the load; without a GameManager the next level still loads.
    if (GameManager* session = GameManager::Instance.get()) session->SaveCoin(director->coinCount);
    director->LoadNextLevel();
}

void StandInScreens::Revive() {
    LevelManager* director = LevelManager::Instance.get();
    if (!director) return;
    director->reviveCount += 1;
    director->ResumeLevel();
}

void StandInScreens::Restart() {
    if (LevelManager* director = LevelManager::Instance.get()) director->RestartLevel();
}
