// The endlessly scrolling decoration.
#include "game/shop/scroll_repeater.h"

#include "rewards_fixture.h"

namespace rewards_test {
namespace {

// Runs a ScrollRepeater frame by frame and compares its target's position with the start plus the
// scroller's displacement. The target is assigned while the scroller is inactive, so it is known
// before the component starts.
class ScrollRepeaterTest : public RewardsTest {};

TEST_F(ScrollRepeaterTest, MovesAlongMinusXAndJumpsBackByTheRepeatLength) {
    engine::GameObject& target = world.CreateGameObject("Clouds");
    target.transform().SetPosition({5, 2, 0});
    engine::GameObject& object = world.CreateGameObject("Scroller");
    object.SetActive(false);
    auto& scroller = object.AddComponent<ScrollRepeater>();
    scroller.scrollTarget = &target.transform();
    object.SetActive(true);
    // Ten seconds at 60 frames a second: 1 unit a second.
    Frames(600);
    EXPECT_NEAR(target.transform().position().x, -5, 1e-2);
    EXPECT_NEAR(target.transform().position().y, 2, 1e-5);
    // One more frame goes 1/60 past -99.99, to about -100.0067. Adding the repeat length of 100
    // leaves about -0.0067, so the overshoot is carried over and the target stands near 4.993.
    scroller.displacement = {-99.99f, 0, 0};
    Frames(1);
    EXPECT_NEAR(scroller.displacement.x, -(99.99f + 1.0f / 60 - 100), 1e-3);
    EXPECT_NEAR(target.transform().position().x, 5 + scroller.displacement.x, 1e-3);
}

}  // namespace
}  // namespace rewards_test
