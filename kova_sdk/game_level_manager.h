#pragma once
// Keeps the current and the last unlocked level index in the preference store and loads
// level scenes. A game with level scenes derives from it and supplies the scene mapping.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "kova/callback_list.h"
#include "kova/hard_data.h"

namespace KOVA {

class GameLevelManager : public engine::Behaviour<GameLevelManager> {
  public:
    static constexpr int MAX_SCENE_COUNT = 1;
    static constexpr const char* kCurrentLevelKey = "CURRENT_LEVEL_INDEX";
    static constexpr const char* kLastUnlockedKey = "LAST_UNLOCKED_INDEX";

    // Made at creation (or on first use by an operation).
    std::optional<HardData<int>> currentLevelIndex;
    std::optional<HardData<int>> lastUnlockedIndex;

    static inline engine::Ref<GameLevelManager> Instance;
    // Raised with the level number loaded.
    static inline Event<int> onLevelLoaded;

    int LevelNumberCurrent();
    int LevelNumberLatest();
    void UnlockNextLevel();
    // Without `forceUnlock` the next level must have been unlocked first.
    void LoadNext(bool forceUnlock);
    void LoadCurrent();
    void LoadLatest();
    void LoadLevelOnIndex(int index);
    virtual int GetBuildIndexForLevelIndex(int levelIndex);
    // Runs at the end of creation.
    virtual void OnAwake() {}

    void Awake() override;

    // Forgets the process-wide state, as a fresh launch would.
    static void ResetState();

  private:
    void MakeSettings();
};

}  // namespace KOVA
