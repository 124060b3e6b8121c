/*
 * Checks two ways of reusing game objects: Pool, which keeps destroyed copies of a template on a
 * free list, and ObjectPooler, which cycles through a fixed set of copies per tag. Most cases take
 * a copy from the bullet template, give it back or destroy it, then ask again and compare
 * addresses to see whether the same object returned. Each case gets a new world from the fixture,
 * but Pool is reached through static members, so counts are compared with a starting value.
 */
#include "kova/pool.h"

#include <stdexcept>

#include "kova/object_pooler.h"
#include "tests/kova/kova_fixture.h"

namespace KOVA::test {
namespace {

class PoolTest : public KovaTest {
  protected:
    // Built after the base fixture's world, since base members are constructed first, so the
    // template can be made in an initialiser.
    engine::GameObject& bullet = world.CreateTemplate("bullet");
};

TEST_F(PoolTest, DestroyedCopyIsHandedOutAgain) {
    // The count is static, so the checks measure growth from here. One template adds one pool, and
    // reusing its copy must not add another.
    int templates = Pool::poolCount;
    engine::GameObject& first =
        Pool::Instantiate(bullet, {1, 2, 3}, engine::Quaternion(1, 0, 0, 0));
    EXPECT_EQ(Pool::poolCount, templates + 1);
    EXPECT_TRUE(Pool::IsPooled(first));
    EXPECT_EQ(first.transform().position(), engine::Vector3(1, 2, 3));
    ASSERT_NE(first.transform().parent(), nullptr);
    EXPECT_EQ(first.transform().parent()->gameObject().name(), "PoolKeeper");

    Pool::Destroy(&first);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_FALSE(first.GetComponent<PooledItem>()->alive);

    engine::GameObject& again =
        Pool::Instantiate(bullet, {4, 5, 6}, engine::Quaternion(1, 0, 0, 0));
    EXPECT_EQ(&again, &first);
    EXPECT_TRUE(again.activeSelf());
    EXPECT_EQ(again.transform().position(), engine::Vector3(4, 5, 6));
    // Two uses because useCount goes up at each hand-out: once for first, once for again.
    EXPECT_EQ(again.GetComponent<PooledItem>()->useCount, 2);
    EXPECT_EQ(Pool::poolCount, templates + 1);
}

// The free list works as a stack. With a returned before b, the next two requests give b, then a.
TEST_F(PoolTest, LastDestroyedIsFirstReused) {
    engine::GameObject& a = Pool::Instantiate(bullet);
    engine::GameObject& b = Pool::Instantiate(bullet);
    EXPECT_NE(&a, &b);
    Pool::Destroy(&a);
    Pool::Destroy(&b);
    EXPECT_EQ(&Pool::Instantiate(bullet), &b);
    EXPECT_EQ(&Pool::Instantiate(bullet), &a);
}

TEST_F(PoolTest, ObjectThePoolNeverMadeIsDestroyedForReal) {
    engine::GameObject& stranger = engine::CreateGameObject("stranger");
    // The reference turns false once its object is gone. It is read after a frame so that a
    // deferred destroy has time to finish.
    engine::Ref<engine::GameObject> ref = &stranger;
    Pool::Destroy(&stranger);
    Frames(1);
    EXPECT_FALSE(ref);
    Pool::Destroy(nullptr);  // nothing happens
}

// A second entry for the same copy would give one object to two callers. The two requests at the
// end rule that out: the first gets the copy, the next a different object.
TEST_F(PoolTest, DestroyingAFreeCopyAgainWarnsAndKeepsOneEntry) {
    engine::GameObject& copy = Pool::Instantiate(bullet);
    Pool::Destroy(&copy);
    Pool::Destroy(&copy);
    EXPECT_EQ(WarningCount("Tried to destroy an object twice - bullet"), 1);
    EXPECT_EQ(Pool::poolDictionary[bullet.handle()].size(), 1u);
    EXPECT_EQ(&Pool::Instantiate(bullet), &copy);
    EXPECT_NE(&Pool::Instantiate(bullet), &copy);
    EXPECT_EQ(ErrorCount("Pool Error On"), 0);
}

TEST_F(PoolTest, TrashingWithoutADefaultParentMakesThePoolManager) {
    engine::GameObject& holder = engine::CreateGameObject("holder");
    engine::GameObject& copy = Pool::Instantiate(bullet, &holder.transform());
    EXPECT_EQ(copy.transform().parent(), &holder.transform());
    // The copy hangs under holder, so removing PoolKeeper leaves it alive while taking away the
    // usual parent for trashed copies.
    engine::DestroyImmediate(*world.Find("PoolKeeper"));
    Pool::Destroy(&copy, true);
    engine::GameObject* manager = world.Find("PoolManager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(copy.transform().parent(), &manager->transform());
}

TEST_F(PoolTest, CopyPlacedAheadOfTimeJoinsThePool) {
    engine::GameObject& placed = engine::CreateGameObject("placed");
    placed.SetActive(false);  // created at its first activation, as a scene would
    auto& item = placed.AddComponent<PooledItem>();
    // The fields must be set before the activation below, because that is when the item joins the
    // pool of its original.
    item.alive = false;
    item.original = &bullet;
    placed.SetActive(true);
    EXPECT_FALSE(placed.activeSelf()) << "joining the pool deactivates it";
    EXPECT_TRUE(Pool::IsPooled(placed));
    EXPECT_EQ(&Pool::Instantiate(bullet), &placed);
    // Joining the pool is not a use, so the count is 1 after the first hand-out.
    EXPECT_EQ(item.useCount, 1);
}

TEST_F(PoolTest, CopiesGoneWithTheirSceneAreCleanedFromTheFreeList) {
    world.RegisterScene(0, "a", [] {});
    world.RegisterScene(1, "b", [] {});
    world.Boot(0);
    engine::GameObject& copy = Pool::Instantiate(bullet);
    engine::Ref<engine::GameObject> old = &copy;
    // Returned before the scene change, so the free list still holds an entry whose object then
    // dies with the scene. The next request must skip it and make a new copy, seen by its useCount
    // of 1.
    Pool::Destroy(&copy);
    world.LoadScene(1);
    Frames(1);
    ASSERT_FALSE(old);
    engine::GameObject& fresh = Pool::Instantiate(bullet);
    EXPECT_TRUE(fresh.activeSelf());
    EXPECT_EQ(fresh.GetComponent<PooledItem>()->useCount, 1);
    EXPECT_NE(world.Find("PoolKeeper"), nullptr) << "made again in the new scene";
}

TEST_F(PoolTest, HandedOutCopyDestroyedThroughTheEngineUpdatesTheBookkeeping) {
    engine::GameObject& copy = Pool::Instantiate(bullet);
    // Bypasses Pool::Destroy while the copy is handed out. The next request must still give a live
    // object without a pool error.
    engine::DestroyImmediate(copy);
    engine::GameObject& next = Pool::Instantiate(bullet);
    EXPECT_TRUE(next.alive());
    EXPECT_EQ(ErrorCount("Pool Error On"), 0);
}

// Tagged ring

TEST_F(PoolTest, RingHandsOutCopiesInTurn) {
    engine::GameObject& coin = world.CreateTemplate("coin");
    auto& pooler = engine::CreateGameObject("pooler").AddComponent<ObjectPooler>();
    // Tag, template and number of copies. The list is filled in before the frame in which the
    // copies are made.
    pooler.pools = {{"coin", &coin, 2}};
    Frames(1);
    ASSERT_EQ(pooler.poolDictionary["coin"].size(), 2u);
    for (auto& copy : pooler.poolDictionary["coin"]) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->transform().parent(), &pooler.transform());
    }
    engine::GameObject& one =
        pooler.SpawnFromPool("coin", {1, 0, 0}, engine::Quaternion(1, 0, 0, 0));
    engine::GameObject& two =
        pooler.SpawnFromPool("coin", {2, 0, 0}, engine::Quaternion(1, 0, 0, 0));
    EXPECT_NE(&one, &two);
    EXPECT_TRUE(one.activeSelf());
    EXPECT_EQ(one.transform().position(), engine::Vector3(1, 0, 0));
    // With two copies, the third request wraps round to the first even though it is still active,
    // and moves it from x = 1 to x = 3.
    EXPECT_EQ(&pooler.SpawnFromPool("coin", {3, 0, 0}, engine::Quaternion(1, 0, 0, 0)), &one);
    EXPECT_EQ(one.transform().position(), engine::Vector3(3, 0, 0));
    EXPECT_EQ(&pooler.SpawnFromPool("coin", {}, engine::Quaternion(1, 0, 0, 0)), &two);
    EXPECT_EQ(ObjectPooler::instance.get(), &pooler);
    EXPECT_THROW(pooler.SpawnFromPool("gem", {}, engine::Quaternion(1, 0, 0, 0)),
                 std::out_of_range);
}

}  // namespace
}  // namespace KOVA::test
