// Objects kept across scenes under an id.
#include "game/shop/persistent_item.h"

#include "rewards_fixture.h"

namespace rewards_test {
namespace {

// Checks that an object kept under an id stays unique, that its children can be switched through
// that id, and that an item has a usable id by default. Item builds an inactive object, fills it
// in and then activates it, so the id is set before activation. The items share the static
// PersistentItem::dic, which the destructor empties so that one test's ids do not reach the next.
class PersistentItemTest : public RewardsTest {
  protected:
    ~PersistentItemTest() override { PersistentItem::dic.clear(); }
    engine::GameObject& Item(const std::string& id) {
        engine::GameObject& object = world.CreateGameObject("Item" + id);
        object.SetActive(false);
        object.AddComponent<PersistentItem>().persistenceID = id;
        world.CreateGameObject("Child", &object.transform());
        object.SetActive(true);
        return object;
    }
};

TEST_F(PersistentItemTest, ASecondItemWithTheSameIdGoesAway) {
    engine::GameObject& first = Item("music");
    // A Ref turns false once its object is destroyed, so it can be tested after the frame where a
    // plain reference would dangle.
    engine::Ref<engine::GameObject> second(Item("music"));
    Frames(1);
    EXPECT_TRUE(first.alive());
    EXPECT_FALSE(second);
    EXPECT_EQ(first.scene(), -1);
}

TEST_F(PersistentItemTest, ActivateChildrenSwitchesDirectChildrenOrLogsAnUnknownId) {
    engine::GameObject& item = Item("banner");
    PersistentItem::ActivateChildren("banner", false);
    EXPECT_FALSE(item.transform().GetChild(0)->gameObject().activeSelf());
    PersistentItem::ActivateChildren("nothing", true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Item NotFound"));
    log.Clear();
    // The third argument turns the error message off. The log was cleared just before, so the
    // earlier error cannot be mistaken for a new one.
    PersistentItem::ActivateChildren("nothing", true, false);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PersistentItemTest, DefaultIdIsTheLocalClockInTicks) {
    PersistentItem item;
    EXPECT_FALSE(item.persistenceID.empty());
    // std::stod would throw on an id that does not start with a number. The tolerance covers the
    // time that passes between making the item and reading the clock again.
    EXPECT_NEAR(std::stod(item.persistenceID), static_cast<double>(engine::DateTime::Now().Ticks()),
                1e9);
}

}  // namespace
}  // namespace rewards_test
