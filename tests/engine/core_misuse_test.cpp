// Programming errors the engine finds at run time: debug builds stop at them, release
// builds log them and leave things as they were.
#include <gtest/gtest.h>

#include "engine/core/misuse.h"
#include "tests/engine/core_fixture.h"

namespace engine::test {
namespace {

using Misuse = CoreTest;

// The operator is called by name so that nothing is read through its result, which is null in a
// release build. A death test runs its statement in a child process, so the test itself goes on
// after the abort.
TEST_F(Misuse, ReachingThroughAnEmptyOrStaleRefIsReported) {
    Ref<GameObject> empty;
    GameObject& gone = CreateGameObject("gone");
    Ref<GameObject> stale = &gone;
    Destroy(gone);
    Frames(1);
#ifdef NDEBUG
    EXPECT_EQ(empty.operator->(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "an empty or stale Ref was dereferenced"));
    // Both checks look for the same text, so without clearing, the second could pass on the first
    // one's message.
    log.Clear();
    EXPECT_EQ(stale.operator->(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "an empty or stale Ref was dereferenced"));
#else
    EXPECT_DEATH(empty.operator->(), "programming error");
    EXPECT_DEATH(stale.operator->(), "programming error");
#endif
    EXPECT_FALSE(empty) << "testing a Ref is no misuse";
}

// A loop of parents would leave walks up the tree without an end. Both a descendant and the object
// itself are refused as parent, and the existing links stay as they were.
TEST_F(Misuse, ASetParentThatWouldMakeACycleIsRefusedAndReported) {
    GameObject& top = CreateGameObject("top");
    GameObject& middle = CreateGameObject("middle", &top.transform());
    GameObject& bottom = CreateGameObject("bottom", &middle.transform());
#ifdef NDEBUG
    top.transform().SetParent(&bottom.transform());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SetParent would make top a child of itself"));
    log.Clear();
    top.transform().SetParent(&top.transform());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SetParent would make top"));
    EXPECT_EQ(top.transform().parent(), nullptr);
    EXPECT_EQ(bottom.transform().parent(), &middle.transform());
#else
    EXPECT_DEATH(top.transform().SetParent(&bottom.transform()), "programming error");
#endif
}

}  // namespace
}  // namespace engine::test
