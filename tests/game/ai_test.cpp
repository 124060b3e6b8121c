// Rival dancers: asleep until the player is within 70 units, the movers' spin-and-walk
// cycle between their two nodes, the alternative looks, and the kick that drops them and
// releases their coins one after another.
#include "game/run/ai.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <vector>

#include "game/run/coin_collect.h"
#include "game/run/rival_wake_watch.h"
#include "game/scenes/dancer_figure.h"
#include "game/scenes/track_objects.h"
#include "track_fixture.h"

namespace track_test {
namespace {

using engine::Vector3;

// Each test places rivals and, where she is needed, a player's dancer, steps the world in frames
// or seconds, and then reads the rival's public fields, rig state and position. Rivals come from
// the same builder that makes track objects, with their movement settings written onto the
// component before the next frame runs. The fixture's rivals share one AIData, so a test that
// alters it does so before the frame in which they choose their looks. Kicks are given by calling
// OnAIDeath directly, and tests that count coins create the level director first.
class AITest : public TrackTest {
  protected:
    // At a speed of 3, the 3-unit walk used in several tests takes exactly one second, and the
    // times in the mover test depend on that. Entry 0 is there to show that it is not picked; the
    // looks under test are entries 1 and 2.
    AITest() {
        data.movementSpeed = 3;
        data.AI_materials = {std::make_shared<engine::Material>("Unused"),
                             std::make_shared<engine::Material>("LookA"),
                             std::make_shared<engine::Material>("LookB")};
    }

    // The player's dancer, standing still (the run has not started) at `z`.
    PlayerController& PlayerAt(float z) {
        engine::GameObject& object = Make("Player", {0, 0, z});
        return AddPlayerDancer(object);
    }
    // The coin count goes in through the entry before the object is built, while type, distance
    // and data are set on the finished component. No frame may run in between, or the rival would
    // start with the wrong settings.
    AI& Rival(Vector3 at, AI_Type type = AI_Type::StandsStill, float distance = 0, int coins = 0) {
        ObjectData entry;
        entry.kind = "rival";
        entry.Set("coins", coins);
        engine::GameObject& object = *TrackObjects::BuildUnplaced(entry, nullptr);
        object.transform().SetPosition(at);
        AI& ai = *object.GetComponent<AI>();
        ai.data = &data;
        ai.typeOfAI = type;
        ai.movementDistance = distance;
        return ai;
    }
    static std::string RigState(const AI& ai) { return ai.rigAnim->currentStateName(); }

    AIData data;
};

// The limit itself is tested: at a gap of exactly 70 she sleeps on, at 69.9 she wakes. The gap of
// -5 puts the player already past her, which still counts as near.
TEST_F(AITest, WakesOnlyOnceThePlayerIsLessThan70UnitsBehind) {
    struct Case {
        float gap;
        bool awake;
    };
    for (Case c :
         {Case{200, false}, Case{70, false}, Case{69.9f, true}, Case{10, true}, Case{-5, true}}) {
        SCOPED_TRACE(c.gap);
        // A new world for each gap, so a case holds one dancer and one rival and nothing left over
        // from the last.
        engine::World local;
        engine::GameObject& playerObject = local.CreateGameObject("Player");
        AddPlayerDancer(playerObject);
        ObjectData entry;
        entry.kind = "rival";
        engine::GameObject& rivalObject = *TrackObjects::BuildUnplaced(entry, nullptr);
        rivalObject.transform().SetPosition({0, 0, c.gap});
        AI& ai = *rivalObject.GetComponent<AI>();
        ai.data = &data;
        ai.typeOfAI = AI_Type::MoveAlongX;
        ai.movementDistance = 3;
        // The frames must outlast the one-second spin, or an awake mover would still stand at x =
        // 0 and look asleep to the position check.
        for (int i = 0; i < 150; ++i) local.Frame(kFrame);
        EXPECT_EQ(ai.setAnimation, c.awake);
        // An asleep mover keeps its place; an awake one has spun its second and set off.
        EXPECT_EQ(ai.transform().position().x > 0.1f, c.awake);
    }
}

// The dancer is moved by hand, 1.3 units before each frame, so the frame on which the rival must
// wake can be worked out exactly. The margin brings her back into the update pass early, while she
// is still asleep.
TEST_F(AITest, FarRivalLeavesTheUpdatePassAndWakesOnTheFrameTheDancerComesNear) {
    PlayerController& player = PlayerAt(0);
    AI& ai = Rival({0, 0, 150});
    Frames(1);
    EXPECT_TRUE(ai.updatesSuspended());
    EXPECT_TRUE(ai.rigAnim->updatesSuspended());  // her rig is not even looked at
    constexpr float kStride = 1.3f;
    // Stays -1 if she never wakes, which then fails the comparison with the expected frame.
    int woke = -1;
    for (int frame = 1; frame <= 120 && woke < 0; ++frame) {
        float z = kStride * static_cast<float>(frame);
        player.transform().SetPosition({0, 0, z});
        Frames(1);
        // Back in the pass a margin ahead of her wake distance, asleep until within it.
        EXPECT_EQ(ai.updatesSuspended(), 150 - z >= AI::kWakeDistance + RivalWakeWatch::kMargin)
            << z;
        if (ai.setAnimation) woke = frame;
    }
    // Repeats the loop's own arithmetic instead of fixing a number. With a wake distance of 70,
    // frame 61 leaves a gap of 70.7 and frame 62 leaves 69.4, so the answer is 62.
    int expected = 1;
    while (150 - kStride * static_cast<float>(expected) >= AI::kWakeDistance) ++expected;
    EXPECT_EQ(woke, expected);
    EXPECT_FALSE(ai.rigAnim->updatesSuspended());
    EXPECT_TRUE(BaseClass::IsSpin(RigState(ai)));
}

TEST_F(AITest, WokenRivalPlaysOneOfTwoSpinsAtOnce) {
    PlayerAt(0);
    std::vector<AI*> rivals;
    // Even the farthest, 33 units aside and 20 ahead, is about 39 units away and so well within
    // reach. A dozen rivals are used so that both spins turn up.
    for (int i = 0; i < 12; ++i) rivals.push_back(&Rival({static_cast<float>(i) * 3, 0, 20}));
    Frames(1);
    bool sawFirst = false, sawThird = false;
    for (AI* ai : rivals) {
        std::string state = RigState(*ai);
        EXPECT_TRUE(state == "spin1" || state == "spin3") << state;
        // The spin has to start without a blend, so the state name is already final after one
        // frame.
        EXPECT_FALSE(ai->rigAnim->IsInTransition());
        sawFirst |= state == "spin1";
        sawThird |= state == "spin3";
        EXPECT_FLOAT_EQ(ai->rigAnim->GetFloat("spin_speed"), 0.5f);
    }
    EXPECT_TRUE(sawFirst && sawThird);
}

// SetNode is called directly, so neither a player nor a frame is needed. With a distance of 4 from
// (1, 0, 5), the second node is x = 5 or z = 9; a rival that stands still gets the same point
// twice, whatever its distance.
TEST_F(AITest, NodesFollowTheKindOfMovement) {
    struct Case {
        AI_Type type;
        Vector3 second;
    };
    for (Case c : {Case{AI_Type::StandsStill, {1, 0, 5}}, Case{AI_Type::MoveAlongX, {5, 0, 5}},
                   Case{AI_Type::MoveAlongZ, {1, 0, 9}}}) {
        AI& ai = Rival({1, 0, 5}, c.type, 4);
        ai.SetNode();
        EXPECT_EQ(ai.node[0], Vector3(1, 0, 5));
        EXPECT_EQ(ai.node[1], c.second);
    }
}

// The timeline at speed 3 over 3 units: spin until 1 s, walk until 2 s, spin until 3 s, then walk
// back. Each check falls well inside one of these stretches, so a frame more or less does not
// matter.
TEST_F(AITest, MoverSpinsASecondAtEachEndAndWalksBetween) {
    PlayerAt(0);
    AI& ai = Rival({0, 0, 10}, AI_Type::MoveAlongX, 3);
    Frames(1);
    // Standing on its first node: it spins there for a second before its first walk.
    EXPECT_TRUE(ai.pauseMovement);
    // The next node is chosen as the pause begins, not when it ends.
    EXPECT_EQ(ai.targetNode, 1);
    EXPECT_EQ(ai.target, Vector3(3, 0, 10));
    EXPECT_TRUE(BaseClass::IsSpin(RigState(ai)));

    RunFor(0.9f);
    EXPECT_FLOAT_EQ(ai.transform().position().x, 0);
    RunFor(0.6f);  // 1.5 s: walking at 3 units a second, facing +x
    EXPECT_FALSE(ai.pauseMovement);
    EXPECT_EQ(RigState(ai), "walk");
    EXPECT_NEAR(ai.transform().position().x, 1.5f, 0.15f);
    // Both vectors have length 1, so a dot product of 1 means the same direction. The heading is
    // read from the character, not from the rival's own transform.
    EXPECT_NEAR(glm::dot(ai.character->forward(), Vector3(1, 0, 0)), 1, 1e-3f);

    RunFor(0.7f);  // 2.2 s: arrived at the far end and spinning there
    EXPECT_NEAR(ai.transform().position().x, 3, 1e-4f);
    EXPECT_TRUE(ai.pauseMovement);
    EXPECT_TRUE(BaseClass::IsSpin(RigState(ai)));
    EXPECT_EQ(ai.targetNode, 0);
    RunFor(0.6f);  // 2.8 s: still pausing
    EXPECT_NEAR(ai.transform().position().x, 3, 1e-4f);

    RunFor(0.8f);  // 3.6 s: walking back, facing -x
    EXPECT_EQ(RigState(ai), "walk");
    EXPECT_LT(ai.transform().position().x, 3);
    EXPECT_NEAR(glm::dot(ai.character->forward(), Vector3(-1, 0, 0)), 1, 1e-3f);
    // Never off its line.
    EXPECT_FLOAT_EQ(ai.transform().position().y, 0);
    EXPECT_FLOAT_EQ(ai.transform().position().z, 10);
}

// The kick comes halfway through the first second's pause. Three more seconds would have ended
// that pause and started a walk, so the test proves that death stops the cycle.
TEST_F(AITest, MoverKickedDuringItsPauseStaysWhereItIs) {
    PlayerAt(0);
    AI& ai = Rival({0, 0, 10}, AI_Type::MoveAlongZ, 4);
    RunFor(0.5f);
    ai.OnAIDeath();
    RunFor(3);
    EXPECT_TRUE(ai.dead);
    EXPECT_TRUE(ai.pauseMovement);
    EXPECT_EQ(ai.transform().position(), Vector3(0, 0, 10));
    EXPECT_NE(RigState(ai), "walk");
}

TEST_F(AITest, KickedRivalWithoutCoinsFallsAndReleasesNothing) {
    LevelManager& director = Director();
    PlayerAt(0);
    AI& ai = Rival({0, 0, 5}, AI_Type::MoveAlongX, 3);
    // At 1.5 s she is in the middle of her walk, so a kick that failed to stop her would show as a
    // changed position.
    RunFor(1.5f);
    Vector3 where = ai.transform().position();
    ai.OnAIDeath();
    // Read with no frame in between: OnAIDeath itself must switch the rig to the fall.
    EXPECT_EQ(RigState(ai), "fall");
    RunFor(2);
    EXPECT_EQ(ai.transform().position(), where);
    EXPECT_EQ(director.coinCount, 0);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

TEST_F(AITest, KickedRivalReleasesItsThreeCoinsATenthOfASecondApart) {
    LevelManager& director = Director();
    PlayerAt(0);
    AI& ai = Rival({0, 0, 5}, AI_Type::StandsStill, 0, 3);
    Frames(2);
    ASSERT_EQ(ai.coins.size(), 3u);
    for (const auto& coin : ai.coins) EXPECT_FALSE(coin->gameObject().activeSelf());

    // Copies the references, so the coins can be followed whatever happens to the rival's own
    // list. A reference turns false once its coin is gone.
    std::vector<engine::Ref<CoinCollect>> coins = ai.coins;
    // -1 means not yet released. Times are noted before each frame is run, so the first coin must
    // already be flying when OnAIDeath returns.
    std::vector<float> flewAt(3, -1);
    float kicked = engine::Time::time();
    ai.OnAIDeath();
    for (int frame = 0; frame < 120; ++frame) {
        for (int i = 0; i < 3; ++i)
            if (flewAt[i] < 0 && coins[i] && coins[i]->flying()) flewAt[i] = engine::Time::time();
        // Hidden until its turn.
        for (int i = 0; i < 3; ++i)
            if (flewAt[i] < 0 && coins[i]) {
                EXPECT_FALSE(coins[i]->gameObject().activeSelf());
            }
        Frames(1);
    }
    EXPECT_FLOAT_EQ(flewAt[0], kicked);
    // A release can only fall on a frame, so the gap may miss a tenth of a second by up to one
    // frame; the extra hundredth allows for rounding.
    EXPECT_NEAR(flewAt[1] - flewAt[0], 0.1f, 1.01f * static_cast<float>(kFrame));
    EXPECT_NEAR(flewAt[2] - flewAt[1], 0.1f, 1.01f * static_cast<float>(kFrame));
    for (const auto& coin : coins) EXPECT_FALSE(coin) << "every coin arrives and is gone";
    EXPECT_EQ(director.coinCount, 3);
}

TEST_F(AITest, AlternativeLooksComeFromEntriesOneAndTwoOnly) {
    PlayerAt(0);
    std::vector<AI*> rivals;
    std::vector<std::shared_ptr<engine::Material>> sceneLeotard;
    // At 200 units all of them stay asleep, so the test also shows that looks are given out
    // without waking.
    for (int i = 0; i < 30; ++i) {
        AI& ai = Rival({0, 0, 200});
        rivals.push_back(&ai);
        // Must be read before the first frame, which may replace the material in slot 1.
        sceneLeotard.push_back(ai.bodyMesh->sharedMaterials().at(1));
    }
    Frames(1);
    int kept = 0, first = 0, second = 0;
    for (std::size_t i = 0; i < rivals.size(); ++i) {
        auto leotard = rivals[i]->bodyMesh->sharedMaterials().at(1);
        auto skirt = rivals[i]->tutuMesh->sharedMaterial();
        EXPECT_NE(leotard, data.AI_materials[0]);
        if (leotard == sceneLeotard[i]) {
            ++kept;
            EXPECT_NE(skirt, data.AI_materials[1]);
            EXPECT_NE(skirt, data.AI_materials[2]);
        } else {
            EXPECT_EQ(skirt, leotard) << "the tutu takes the same look";
            first += leotard == data.AI_materials[1];
            second += leotard == data.AI_materials[2];
        }
    }
    // Each rival falls into one group at most. A leotard with any other material would be counted
    // nowhere and leave the sum below 30.
    EXPECT_EQ(kept + first + second, 30);
    EXPECT_GT(kept, 0);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
}

TEST_F(AITest, MissingLooksAreLoggedAndTheSceneLookKept) {
    PlayerAt(0);
    // Leaves entry 0 alone, so neither alternative exists when the looks are chosen.
    data.AI_materials.resize(1);
    std::vector<AI*> rivals;
    for (int i = 0; i < 10; ++i) rivals.push_back(&Rival({0, 0, 200}));
    std::vector<std::shared_ptr<engine::Material>> before;
    for (AI* ai : rivals) before.push_back(ai->bodyMesh->sharedMaterials().at(1));
    Frames(1);
    for (std::size_t i = 0; i < rivals.size(); ++i)
        EXPECT_EQ(rivals[i]->bodyMesh->sharedMaterials().at(1), before[i]);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "AIData has no material"));
}

TEST_F(AITest, RivalWithoutPlayerSleeps) {
    // One unit from the origin and set to move: two seconds would take an awake mover to x = 3, so
    // staying put means she slept.
    AI& ai = Rival({0, 0, 1}, AI_Type::MoveAlongX, 3);
    RunFor(2);
    EXPECT_FALSE(ai.setAnimation);
    EXPECT_EQ(ai.transform().position(), Vector3(0, 0, 1));
}

}  // namespace
}  // namespace track_test
