// A label's text in the ui records: shown with the label, and each change while it shows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/trace.h"
#include "engine/ui/text.h"
#include "tests/engine/ui_fixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// "<name> shown|hidden|text [<text>]" for each ui record.
std::vector<std::string> Notes(const TraceCapture& trace) {
    std::vector<std::string> out;
    for (const auto& record : trace.Of("ui")) {
        std::string note = record["name"].get<std::string>();
        if (record.contains("shown")) note += record["shown"].get<bool>() ? " shown" : " hidden";
        if (record.contains("text")) note += " \"" + record["text"].get<std::string>() + "\"";
        out.push_back(note);
    }
    return out;
}

using TextTrace = UiTest;

TEST_F(TextTrace, LabelsCarryTheirTextWhenShownAndWhenItChangesOnScreen) {
    Text* counter = nullptr;
    GameObject* panel = nullptr;
    world.RegisterScene(1, "level", [&] {
        GameObject& canvas = MakeCanvas();
        panel = &MakeRect("Hud", canvas);
        counter = &MakeRect("CoinText", *panel).AddComponent<Text>();
        counter->SetText("0");  // while the scene is built: not traced
        panel->SetActive(false);
    });
    world.Boot(1);
    world.Frame(kFrame);
    TraceCapture trace;
    panel->SetActive(true);
    counter->SetText("5");
    counter->SetText("5");  // unchanged: nothing
    panel->SetActive(false);
    counter->SetText("7");  // hidden: nothing until it shows again
    panel->SetActive(true);
    EXPECT_THAT(Notes(trace),
                ElementsAre("Hud shown", "CoinText shown \"0\"", "CoinText \"5\"", "Hud hidden",
                            "CoinText hidden", "Hud shown", "CoinText shown \"7\""));
}

}  // namespace
}  // namespace engine::test
