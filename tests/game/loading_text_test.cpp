// The loading dots: one step a little more than every quarter second, four steps a cycle.
#include "game/screens/loading_text.h"

#include "rewards_fixture.h"

namespace rewards_test {
namespace {

class LoadingTextTest : public RewardsTest {};

TEST_F(LoadingTextTest, CyclesThroughTheFourTexts) {
    engine::GameObject& object = Ui("Loading");
    auto& label = object.AddComponent<engine::Text>();
    label.SetText("Loading");
    object.AddComponent<LoadingText>();
    std::vector<std::string> shown;
    std::vector<int> frames;
    std::string last = label.text();
    for (int frame = 1; frame <= 100 && shown.size() < 5; ++frame) {
        Frames(1);
        if (label.text() != last || frame == 16) {
            last = label.text();
            shown.push_back(last);
            frames.push_back(frame);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"", ".", ". .", ". . .", ""}));
    // Frame 16 is the first past a quarter second at 60 frames a second.
    EXPECT_EQ(frames.front(), 16);
}

}  // namespace
}  // namespace rewards_test
