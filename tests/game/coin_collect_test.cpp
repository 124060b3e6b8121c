// Coins: touched by the dancer they fly onto the coin counter and credit exactly one coin;
// anything else touching them changes nothing.
#include "game/run/coin_collect.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "engine/graphics/blob_shadow.h"
#include "engine/graphics/particle_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "track_fixture.h"

namespace track_test {
namespace {

using engine::Vector3;

// Coins are set going in two ways: a tagged body is moved onto the coin and frames are run until
// the contact is noticed, or PlayCoin is called directly. A flight needs the level director, which
// supplies the counter the coin flies to and keeps the totals. The coin hangs under the counter
// during the flight and is destroyed on arrival, when the credit is given. Tests that follow it to
// the end therefore hold a Ref and check it before touching the coin again.
class CoinCollectTest : public TrackTest {
  protected:
    // The particle system sits on a child and is not handed to CoinCollect, which has to find it
    // for itself.
    CoinCollect& Coin(Vector3 at = {0, 1, 0}, float targetScale = 0.3f, float duration = 0.5f) {
        engine::GameObject& coin = Make("Coin", at);
        coin.AddComponent<engine::SphereCollider>(0.5f).SetIsTrigger(true);
        Make("Sparkle", at, &coin.transform()).AddComponent<engine::ParticleSystem>().loop = false;
        auto& collect = coin.AddComponent<CoinCollect>();
        collect.targetScale = targetScale;
        collect.duration = duration;
        return collect;
    }
    // A body with the given tag that is moved onto the coin by the test.
    engine::GameObject& Toucher(const std::string& tag, Vector3 at = {0, 1, -4}) {
        // By default the body waits 4 units short of the coin, clear of its 0.5 radius, so the
        // touch begins only when the test moves it. Being kinematic, it does not fall or get
        // pushed meanwhile.
        engine::GameObject& toucher = Make("Toucher", at);
        toucher.SetTag(tag);
        toucher.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        toucher.AddComponent<engine::BoxCollider>(Vector3(1, 1, 1));
        return toucher;
    }
};

TEST_F(CoinCollectTest, AFlyingCoinLeavesNoShadowOnTheTrack) {
    // Needed even though its result is unused: without a coin target the coin would refuse to fly.
    Director();
    CoinCollect& coin = Coin();
    auto& shadow = coin.gameObject().AddComponent<engine::BlobShadow>(0.3f);
    engine::GameObject& dancer = Toucher("Player");
    Frames(2);
    // Checked before the touch, so that the shadow's absence later can only come from the flight.
    EXPECT_TRUE(shadow.enabled());
    dancer.transform().SetPosition({0, 1, 0});
    Frames(2);
    ASSERT_TRUE(coin.flying());
    EXPECT_FALSE(shadow.enabled());
}

TEST_F(CoinCollectTest, DancerTouchSendsTheCoinToTheCounterAndCreditsOneCoin) {
    LevelManager& director = Director();
    CoinCollect& coin = Coin({0, 1, 0}, 0.3f, 0.5f);
    engine::Ref<CoinCollect> ref = coin;
    engine::GameObject& dancer = Toucher("Player");
    Frames(2);
    EXPECT_EQ(coin.ps->gameObject().name(), "Sparkle");
    EXPECT_FALSE(coin.flying());

    dancer.transform().SetPosition({0, 1, 0});
    Frames(2);
    ASSERT_TRUE(coin.flying());
    EXPECT_EQ(coin.transform().parent(), counter);
    // Twice the idle speed of 360.
    EXPECT_FLOAT_EQ(coin.rotationSpeed, 720);
    EXPECT_TRUE(coin.ps->isPlaying());
    // The credit belongs to the arrival, not to the touch.
    EXPECT_EQ(director.coinCount, 0);

    // Touched again on the way (the dancer follows it, and a stray call): still one coin.
    dancer.transform().SetPosition(coin.transform().position());
    coin.PlayCoin();
    float lastGap = glm::length(coin.transform().position() - counter->position());
    // The time limit makes a coin that never arrives fail the test instead of looping for ever.
    while (ref) {
        ASSERT_LT(engine::Time::time(), 5.0f) << "the coin never arrived";
        Frames(1);
        // The frame just run may have destroyed the coin, and the plain reference to it must not
        // be used after that.
        if (!ref) break;
        float gap = glm::length(coin.transform().position() - counter->position());
        // The coin may never move away from the counter; the small allowance is for rounding.
        EXPECT_LE(gap, lastGap + 1e-4f);
        lastGap = gap;
    }
    EXPECT_EQ(director.coinCount, 1);
    EXPECT_EQ(director.totalCoin, 1);
    // Gives a late second credit from the repeated touches time to show up.
    Frames(30);
    EXPECT_EQ(director.coinCount, 1);
}

TEST_F(CoinCollectTest, FlightLastsItsDurationAndEndsOnTheCounterAtTheTargetScale) {
    LevelManager& director = Director({2, 6, 10});
    CoinCollect& coin = Coin({0, 1, 0}, 0.25f, 0.5f);
    engine::Ref<CoinCollect> ref = coin;
    Frames(1);
    Vector3 before = coin.transform().position();
    // No frame runs between the two readings, so any difference would come from the change of
    // parent.
    coin.PlayCoin();
    // Re-parented without moving.
    EXPECT_NEAR(glm::length(coin.transform().position() - before), 0, 1e-4f);

    // The loop stops between 1.5 and 0.5 frames before the flight's end, so rounding cannot decide
    // whether the coin still exists. The two frames run later carry it past the end.
    float started = engine::Time::time();
    while (engine::Time::time() < started + 0.5f - 1.5f * static_cast<float>(kFrame)) Frames(1);
    ASSERT_TRUE(ref);
    // The counter is now the parent, so the local position is the distance left to go.
    EXPECT_LT(glm::length(coin.transform().localPosition()), 0.2f);
    EXPECT_NEAR(coin.transform().localScale().x, 0.25f, 0.05f);
    EXPECT_EQ(director.coinCount, 0);
    Frames(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(director.coinCount, 1);
}

TEST_F(CoinCollectTest, ColliderThatIsNotThePlayerLeavesTheCoinWhereItIs) {
    // The lower-case "player" shows that the tag must match in case too.
    for (const char* tag : {"Untagged", "Enemy", "dress+", "player"}) {
        SCOPED_TRACE(tag);
        engine::World local;
        engine::GameObject& directorObject = local.CreateGameObject("LevelManager");
        auto& director = directorObject.AddComponent<LevelManager>();
        // With a target in place, a coin that stays put does so because of the tag, not because it
        // has nowhere to fly.
        director.coinTarget = &local.CreateGameObject("CoinTarget").transform();
        engine::GameObject& coinObject = local.CreateGameObject("Coin");
        coinObject.transform().SetPosition({0, 1, 0});
        coinObject.AddComponent<engine::SphereCollider>(0.5f).SetIsTrigger(true);
        auto& coin = coinObject.AddComponent<CoinCollect>();
        engine::GameObject& other = local.CreateGameObject("Other");
        other.SetTag(tag);
        // Overlaps the coin from the first frame, so contact is certain and only the tag can hold
        // the coin back.
        other.transform().SetPosition({0, 1, 0});
        other.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        other.AddComponent<engine::BoxCollider>(Vector3(1, 1, 1));
        for (int i = 0; i < 60; ++i) local.Frame(kFrame);
        EXPECT_FALSE(coin.flying());
        EXPECT_EQ(coin.transform().parent(), nullptr);
        EXPECT_FLOAT_EQ(coin.rotationSpeed, 360);
        EXPECT_EQ(director.coinCount, 0);
    }
}

TEST_F(CoinCollectTest, IdleCoinTurnsAtItsSpeedAboutItsOwnUpAxis) {
    CoinCollect& coin = Coin();
    // Tilted by 90 degrees, the coin's own up axis no longer matches the world's, so a turn about
    // the wrong axis would fail.
    coin.transform().SetLocalEulerAngles({90, 0, 0});
    Frames(1);
    engine::Quaternion start = coin.transform().localRotation();
    Frames(15);
    float seconds = 15 * static_cast<float>(kFrame);
    // Multiplying on the right applies the turn in the coin's own axes. At 360 degrees a second, a
    // quarter of a second gives 90 degrees.
    engine::Quaternion expected =
        start * engine::EulerToQuaternion({0, coin.rotationSpeed * seconds, 0});
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(coin.transform().localRotation(), expected)), 1, 1e-4f);
}

TEST_F(CoinCollectTest, WithoutACoinTargetTheCoinIsLoggedAndStays) {
    // No director is created here, so there is no target. The refusal must come before the coin is
    // given a new parent.
    CoinCollect& coin = Coin();
    Frames(1);
    coin.PlayCoin();
    EXPECT_FALSE(coin.flying());
    EXPECT_EQ(coin.transform().parent(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no coin target"));
}

}  // namespace
}  // namespace track_test
