/*
 * Moves through the levels using two stored zero-based indices, the current level and the last
 * unlocked one. Operations that read or write them call MakeSettings first, so they also work
 * before Awake. LoadNext, LoadCurrent and LoadLatest pick an index and hand it to
 * LoadLevelOnIndex, which stores it, loads the mapped scene and raises onLevelLoaded.
 */
#include "kova_sdk/game_level_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace KOVA {

void GameLevelManager::Awake() {
    if (Instance && Instance.get() != this) {
        engine::DestroyImmediate(gameObject());
        return;
    }
    Instance = this;
    engine::Log::Info("GameLevelManager: instance is " + gameObject().name());
    engine::DontDestroyOnLoad(gameObject());
    MakeSettings();
    OnAwake();
}

void GameLevelManager::MakeSettings() {
    if (!currentLevelIndex) currentLevelIndex.emplace(kCurrentLevelKey, 0);
    if (!lastUnlockedIndex) lastUnlockedIndex.emplace(kLastUnlockedKey, 0);
}

int GameLevelManager::LevelNumberCurrent() {
    MakeSettings();
    return currentLevelIndex->value() + 1;
}

int GameLevelManager::LevelNumberLatest() {
    MakeSettings();
    return lastUnlockedIndex->value() + 1;
}

void GameLevelManager::UnlockNextLevel() {
    MakeSettings();
    // Only the newest unlocked level opens another: current 2 and last 2 give last 3, while
    // replaying level index 1 leaves last at 2.
    if (lastUnlockedIndex->value() == currentLevelIndex->value())
        lastUnlockedIndex->SetValue(lastUnlockedIndex->value() + 1);
}

void GameLevelManager::LoadNext(bool forceUnlock) {
    MakeSettings();
    if (forceUnlock) {
        currentLevelIndex->SetValue(currentLevelIndex->value() + 1);
        // The unlock follows the current index when that overtakes it: 3 and 3 become 4 and 4, but
        // current 1 with last 3 leaves last alone.
        if (lastUnlockedIndex->value() < currentLevelIndex->value())
            lastUnlockedIndex->SetValue(lastUnlockedIndex->value() + 1);
    } else {
        // From current 3 the last unlocked index must be at least 4. A refusal stores nothing and
        // loads nothing.
        if (lastUnlockedIndex->value() < currentLevelIndex->value() + 1) {
            engine::Log::Error(
                "Next level unlock not recorded. try forceUnlock=true if you dont plan to unlock "
                "manually ");
            return;
        }
        currentLevelIndex->SetValue(currentLevelIndex->value() + 1);
    }
    LoadLevelOnIndex(currentLevelIndex->value());
}

void GameLevelManager::LoadCurrent() {
    MakeSettings();
    LoadLevelOnIndex(currentLevelIndex->value());
}

void GameLevelManager::LoadLatest() {
    MakeSettings();
    LoadLevelOnIndex(lastUnlockedIndex->value());
}

void GameLevelManager::LoadLevelOnIndex(int index) {
    MakeSettings();
    // Stored before the event, which reads it back as a level number: index 4 is announced as 5.
    currentLevelIndex->SetValue(index);
    engine::SceneManager::LoadScene(GetBuildIndexForLevelIndex(index));
    onLevelLoaded.Invoke(LevelNumberCurrent());
}

// The base mapping logs an error and gives scene 0 whatever the index; a game with level scenes
// overrides it.
int GameLevelManager::GetBuildIndexForLevelIndex(int /*levelIndex*/) {
    engine::Log::Error("Max scene count is capped at " + std::to_string(MAX_SCENE_COUNT));
    return 0;
}

void GameLevelManager::ResetState() {
    Instance.Reset();
    onLevelLoaded.Clear();
}

}  // namespace KOVA
