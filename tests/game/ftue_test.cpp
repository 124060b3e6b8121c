// The rating prompt: yes opens the store page and reports the click, no just closes.
#include "game/screens/ftue.h"

#include "engine/resources/resources.h"
#include "prompts_fixture.h"

namespace rewards_test {
namespace {

class FTUETest : public PromptTest {
  protected:
    FTUETest() {
        // Addresses are collected in a list instead of being opened, so the test can compare them.
        engine::App::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    }
    // The opener is static state that captures this fixture, so it must be cleared here; a later
    // call would otherwise write into a destroyed object.
    ~FTUETest() override { engine::App::SetUrlOpener({}); }
    engine::GameObject& Rating() {
        engine::GameObject& panel = Prompt("FTUEPanel");
        auto& ftue = panel.AddComponent<FTUE>();
        ftue.yesButton = first;
        ftue.noButton = second;
        panel.SetActive(true);
        return panel;
    }
    std::vector<std::string> opened;
};

TEST_F(FTUETest, YesOpensTheStorePageAndSendsLevelOneWhateverTheLevel) {
    // Level 6 is set only to show that the event still says Level_1.
    director->currentLevel = 6;
    engine::GameObject& panel = Rating();
    Click(*first);
    ASSERT_EQ(opened.size(), 1u);
    // The expected address comes from the settings resource, so a new store page needs no edit
    // here; the check for empty text catches a blank setting, which would match itself.
    EXPECT_EQ(opened[0],
              engine::Resources::Load<StorePageSettings>(StorePageSettings::kResourcePath).url);
    EXPECT_FALSE(opened[0].empty());
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(events, std::vector<std::string>{"Click:Rating:Level_1"});
}

TEST_F(FTUETest, NoOnlyCloses) {
    engine::GameObject& panel = Rating();
    Click(*second);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace rewards_test
