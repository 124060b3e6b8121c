/*
 * Checks which activity changes of UI objects reach the "ui" trace records, and in what order.
 * Scenes and templates are built first, then objects are toggled, copied or destroyed, and Shown
 * turns the captured records into short notes to compare.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/trace.h"
#include "tests/engine/ui_fixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Reads "shown" from every record, so it suits only scenes without labels, whose text changes are
// recorded without that field.
std::vector<std::string> Shown(const TraceCapture& trace) {
    std::vector<std::string> out;
    for (const auto& record : trace.Of("ui"))
        out.push_back(record["name"].get<std::string>() +
                      (record["shown"].get<bool>() ? " shown" : " hidden"));
    return out;
}

using ShowTrace = UiTest;

TEST_F(ShowTrace, ShowingAndHidingPanelsIsRecorded) {
    // Capturing starts before the boot, so records made while the scene is built would be seen.
    TraceCapture trace;
    GameObject* panel = nullptr;
    GameObject* plain = nullptr;
    world.RegisterScene(1, "level", [&] {
        GameObject& canvas = MakeCanvas();
        panel = &MakeRect("FailPanel", canvas);
        MakeRect("RestartButton", *panel);
        panel->SetActive(false);
        MakeRect("Hud", canvas).SetActive(false);
        MakeRect("Hud", canvas).SetActive(true);
        plain = &CreateGameObject("track");
    });
    world.Boot(1);
    world.Frame(kFrame);
    EXPECT_THAT(Shown(trace), IsEmpty());  // building the scene is not showing

    panel->SetActive(true);
    panel->SetActive(false);
    // This object has no RectTransform, and toggling it leaves no record.
    plain->SetActive(false);
    EXPECT_THAT(Shown(trace), ElementsAre("FailPanel shown", "RestartButton shown",
                                          "FailPanel hidden", "RestartButton hidden"));
    EXPECT_EQ(trace.Of("ui")[0]["ev"], "ui");

    trace.Clear();
    panel->SetActive(true);
    // Loading runs the scene function again, which points panel at the new object.
    world.LoadSceneNow(1);  // the old scene's UI is destroyed, not hidden
    EXPECT_THAT(Shown(trace), ElementsAre("FailPanel shown", "RestartButton shown"));
}

TEST_F(ShowTrace, AnActiveCopyCountsAsShown) {
    GameObject& canvas = MakeCanvas();
    GameObject& tile = world.CreateTemplate("Tile");
    tile.AddComponent<RectTransform>();
    TraceCapture trace;
    world.Instantiate(tile, &canvas.transform());
    EXPECT_THAT(Shown(trace), ElementsAre("Tile shown"));
}

}  // namespace
}  // namespace engine::test
