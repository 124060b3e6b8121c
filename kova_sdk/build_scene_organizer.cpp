/*
 * Fills the level sequence and answers lookups into it. Awake makes one organizer the shared
 * instance; in LOCAL mode it trims the scene's list at once, otherwise it sets awaitingStart, and
 * the routine begun in Start loads a table when the A/B values are in. Lookups by number are
 * 1-based and wrap past the end, while edits go by level id.
 */
#include "kova_sdk/build_scene_organizer.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "kova/csv_reader.h"
#include "sdk/ab_manager.h"
#include "sdk/test_ab_controller.h"

namespace KOVA {
namespace {

constexpr int kBridgeSceneIndex = 1;

bool IsMark(const std::string& field) {
    return field == "x" || field == "X";
}

// The engine names scenes only for the active one; the bridge scene is known once it runs.
std::string BridgeSceneName() {
    engine::World* world = engine::World::TryCurrent();
    if (world && world->activeSceneIndex() == kBridgeSceneIndex) return world->activeSceneName();
    // With another scene active this returns the name already held, so the assignment in Awake
    // changes nothing.
    return BuildSceneOrganizer::BRIDGE_SCENE_NAME;
}

}  // namespace

void BuildSceneOrganizer::Awake() {
    // A second organizer is destroyed before it can touch the shared name or awaitingStart.
    if (_instance && _instance.get() != this) {
        engine::DestroyImmediate(gameObject());
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(gameObject());
    BRIDGE_SCENE_NAME = BridgeSceneName();
    if (sequenceMode == SequenceMode::LOCAL)
        LoadFromCSV();
    else
        awaitingStart = true;
}

void BuildSceneOrganizer::Start() {
    StartCoroutine(LoadWhenABValuesArrive());
}

engine::Routine BuildSceneOrganizer::LoadWhenABValuesArrive() {
    for (int i = 0; i < 3; ++i) co_await engine::NextFrame();
    // Tested after the wait, so LOCAL mode, or a ResetState during those frames, ends the routine
    // without a load.
    if (!awaitingStart) co_return;
    while (!ABManager::isDataFetchComplete || TestABController::isAB_trialValueSetupPending)
        co_await engine::NextFrame();
    LoadFromCSV();
    awaitingStart = false;
}

void BuildSceneOrganizer::OnDestroy() {
    // currentFocus is a raw pointer and would dangle once this organizer is gone. Another
    // container's focus is left alone.
    if (BuildSceneData::currentFocus == this) BuildSceneData::currentFocus = nullptr;
}

void BuildSceneOrganizer::TrimDisabled() {
    // Runs from the back because erase shifts the later entries down, and those have already been
    // checked.
    for (std::size_t i = levels.size(); i-- > 0;)
        if (!levels[i].enabled) levels.erase(levels.begin() + static_cast<std::ptrdiff_t>(i));
}

void BuildSceneOrganizer::LoadFromCSV() {
    const bool playing = Playing();
    int choice;
    if (playing) {
        if (sequenceMode == SequenceMode::LOCAL) {
            TrimDisabled();
            engine::Log::Info("CSV choice not set, Trimming inactive scenes from list");
            return;
        }
        choice = 1;
    } else {
        if (sequenceMode == SequenceMode::LOCAL) return;
        // An empty list gives -1 here, which DataFromCSV rejects, so the levels stay as they were.
        choice = static_cast<int>(csvList.size()) - 1;
    }
    engine::Log::Info("Loading CSV " + std::to_string(choice));
    if (auto loaded = DataFromCSV(choice)) levels = std::move(*loaded);
    if (playing) TrimDisabled();
}

std::optional<std::vector<BuildSceneData>> BuildSceneOrganizer::DataFromCSV(int choice) {
    if (choice < 0 || static_cast<std::size_t>(choice) >= csvList.size() || !csvList[choice]) {
        engine::Log::Error("csv not assigned");
        return std::nullopt;
    }
    const TextAsset& asset = *csvList[choice];
    std::vector<BuildSceneData> data;
    auto rows = CSVReader::ReadCSVAsset(asset, u'|', false);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& fields = rows[r].fields;
        if (fields.size() < 4) {
            // A final line feed leaves one blank row; anything else short is a broken line.
            bool blank = fields.size() == 1 && fields[0].empty();
            if (!blank)
                engine::Log::Warning("BuildSceneOrganizer: " + asset.name + ": line " +
                                     std::to_string(CSVReader::LineOfDataRow(r)) + " has " +
                                     std::to_string(fields.size()) +
                                     " fields, a level needs 4; skipped");
            continue;
        }
        // Field 0 marks a level left out, field 2 a bonus level, and field 3 is the id; field 1 is
        // not read. The fields "x", "", "X", "12" give a disabled bonus entry with scene name
        // "Level12".
        BuildSceneData entry(!IsMark(fields[0]), fields[3]);
        entry.isBonus = IsMark(fields[2]);
        data.push_back(std::move(entry));
    }
    return data;
}

BuildSceneData* BuildSceneOrganizer::GetLevelData(int selectionNumber) {
    BuildSceneOrganizer* organizer = _instance.get();
    // Covers a call made before an Awake has set the instance. The search is tried only when a
    // world exists.
    if (!organizer && engine::World::TryCurrent())
        organizer = engine::FindObjectOfType<BuildSceneOrganizer>();
    if (!organizer) {
        engine::Log::Error("BuildSceneOrganizer: no organizer holds a level sequence");
        return nullptr;
    }
    if (organizer->levels.empty()) {
        engine::Log::Error("BuildSceneOrganizer: the level sequence is empty");
        return nullptr;
    }
    if (selectionNumber < 1) {
        engine::Log::Error("BuildSceneOrganizer: level position " +
                           std::to_string(selectionNumber) + " is before the first (1)");
        return nullptr;
    }
    // With 5 levels, position 5 gives index 4 and position 6 wraps to index 0. The returned
    // pointer goes into the vector, so a reload, trim, insert or removal can invalidate it.
    auto index = static_cast<std::size_t>(selectionNumber - 1) % organizer->levels.size();
    return &organizer->levels[index];
}

int BuildSceneOrganizer::PathToID(std::string_view path) {
    constexpr std::string_view kMarker = "Level";
    std::string_view stem = path.substr(0, path.find('.'));
    std::size_t marker = stem.find(kMarker);
    if (marker != std::string_view::npos) {
        std::string_view piece = stem.substr(marker + kMarker.size());
        // Keeps only the text between the first marker and the next, so "Level3Level4" gives 3.
        // Text that does not parse as an int falls through to the error.
        piece = piece.substr(0, piece.find(kMarker));
        if (auto id = csv_detail::ParseInteger<int>(piece)) return *id;
    }
    engine::Log::Error("BuildSceneOrganizer: \"" + std::string(path) + "\" names no level scene");
    return -1;
}

std::string BuildSceneOrganizer::IDtoPath(int number) {
    return "Assets/Scenes/Level" + std::to_string(number) + ".unity";
}

void BuildSceneOrganizer::RemoveID(const std::string& id) {
    // Searches from the back and stops at the first hit, so of several entries with this id only
    // the last goes.
    for (std::size_t i = levels.size(); i-- > 0;)
        if (levels[i].id == id) {
            levels.erase(levels.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void BuildSceneOrganizer::AddElement(const std::string& id) {
    // Puts an enabled, non-bonus entry right after the last one with this id: adding 7 to 7, 8, 7,
    // 9 gives 7, 8, 7, 7, 9. An id not in the sequence changes nothing.
    for (std::size_t i = levels.size(); i-- > 0;)
        if (levels[i].id == id) {
            levels.insert(levels.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                          BuildSceneData(true, id));
            return;
        }
}

int BuildSceneOrganizer::FindSerial(const std::string& id) {
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i].id == id) return static_cast<int>(i) + 1;
    return -1;
}

void BuildSceneOrganizer::ResetState() {
    _instance.Reset();
    BRIDGE_SCENE_NAME.clear();
    awaitingStart = false;
    BuildSceneData::currentFocus = nullptr;
}

}  // namespace KOVA
