// The cross button that shows and hides its text object.
#include "game/run/disable_root.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "track_fixture.h"

namespace track_test {
namespace {

TEST(DisableRootTest, EachClickTogglesTheTextObject) {
    engine::LogCapture log;
    engine::World world;
    engine::GameObject& buttonObject = world.CreateGameObject("Cross");
    auto& button = buttonObject.AddComponent<engine::Button>();
    engine::GameObject& text = world.CreateGameObject("FBSText");
    // Filled before it wakes, as a scene's data is.
    engine::GameObject& rootObject = world.CreateGameObject("Root");
    // The object stays inactive while its two fields are filled, so the component first wakes with
    // both already set.
    rootObject.SetActive(false);
    auto& root = rootObject.AddComponent<DisableRoot>();
    root.crossButton = &button;
    root.FBSText = &text;
    rootObject.SetActive(true);
    world.Frame(kFrame);
    // The text object starts active, so the first click has to hide it and the second has to bring
    // it back.
    button.onClick.Invoke();
    EXPECT_FALSE(text.activeSelf());
    button.onClick.Invoke();
    EXPECT_TRUE(text.activeSelf());
}

TEST(DisableRootTest, WithoutAButtonItSaysSo) {
    engine::LogCapture log;
    engine::World world;
    // Here the component joins an active object with crossButton left unset, and a single frame is
    // enough for the warning to be logged.
    world.CreateGameObject("Root").AddComponent<DisableRoot>();
    world.Frame(kFrame);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no cross button"));
}

}  // namespace
}  // namespace track_test
