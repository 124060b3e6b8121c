#pragma once
// The level sequence: which level scenes are in, which are bonus levels and their order,
// read from a CSV table once the A/B values have arrived, or set in scene data.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "kova/text_asset.h"
#include "kova_sdk/build_scene_data.h"
#include "kova_sdk/level_data_container.h"

namespace KOVA {

enum class SequenceMode { CSV = 0, LOCAL = 1 };

class BuildSceneOrganizer : public engine::Behaviour<BuildSceneOrganizer>,
                            public ILevelDataContainer {
  public:
    static constexpr int NON_LEVEL_COUNT = 2;

    SequenceMode sequenceMode = SequenceMode::CSV;
    // Candidate tables; an empty slot is an asset left unassigned.
    std::vector<std::optional<TextAsset>> csvList;
    bool showData = true;
    std::vector<BuildSceneData> levels;

    static inline engine::Ref<BuildSceneOrganizer> _instance;
    static inline std::string BRIDGE_SCENE_NAME;
    // The CSV load waits for the A/B values.
    static inline bool awaitingStart = false;

    static BuildSceneOrganizer* Instance() { return _instance.get(); }

    // While playing, the second table (or the scene's list in LOCAL mode) without the
    // entries left out; content tools read the last table as it is. A table that cannot
    // be read keeps the sequence held before.
    void LoadFromCSV();
    // The sequence in table `choice`; empty, with "csv not assigned" logged, for a slot
    // that holds no asset.
    std::optional<std::vector<BuildSceneData>> DataFromCSV(int choice);
    int levelCount() const { return static_cast<int>(levels.size()); }

    // The entry at 1-based position `selectionNumber` of the repeating sequence; null,
    // with the reason logged, when there is no organizer, no level, or no such position.
    static BuildSceneData* GetLevelData(int selectionNumber);
    // "Assets/Scenes/Level12.unity" gives 12; -1, logged, for a path that names no level.
    static int PathToID(std::string_view path);
    static std::string IDtoPath(int number);

    void RemoveID(const std::string& id) override;
    void AddElement(const std::string& id) override;
    int FindSerial(const std::string& id) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Forgets the process-wide state, as a fresh launch would.
    static void ResetState();

  private:
    // Content tools build organizers that the engine never brings to life.
    bool Playing() const { return awakened(); }
    void TrimDisabled();
    engine::Routine LoadWhenABValuesArrive();
};

}  // namespace KOVA
