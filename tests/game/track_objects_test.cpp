// The track object builders: every kind stands where its entry says with the tags, layers
// and components the run needs; rows lay out their members; and built objects work with
// the real dancer (she collects a built coin and kicks a built rival for its coins).
#include "game/scenes/track_objects.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <map>

#include "engine/path/bezier_path.h"
#include "engine/path/path_creator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "game/run/ai.h"
#include "game/run/auto_damper.h"
#include "game/run/coin_collect.h"
#include "game/run/gates_placement.h"
#include "game/run/hdr_color_blink.h"
#include "game/run/jump.h"
#include "game/run/people.h"
#include "game/run/ragdoll.h"
#include "game/run/rotate_log.h"
#include "game/run/saw.h"
#include "game/run/swing.h"
#include "game/scenes/dancer_figure.h"
#include "game/scenes/scene_events.h"
#include "track_fixture.h"

namespace track_test {
namespace {

using engine::Vector3;

// Builds entries straight from ObjectData, without going through the level loader, onto one
// straight path and under one parent. Tests look at the parent's children to find what was built.
class TrackObjectsTest : public TrackTest {
  protected:
    TrackObjectsTest() {
        // A straight track from z = 0 to z = 90, two units up.
        engine::GameObject& pathObject = Make("Path");
        path = &pathObject.AddComponent<engine::PathCreator>(
            engine::BezierPath({{0, 2, 0}, {0, 2, 30}, {0, 2, 60}, {0, 2, 90}}));
        paths = {path};
        parent = &Make("TrackObjects").transform();
    }
    // Only the common fields are filled in. Whatever a test does not add with Set is left to the
    // defaults, and several tests below check those defaults.
    ObjectData Entry(const std::string& kind, float at = 20, float x = 0) {
        ObjectData data;
        data.kind = kind;
        data.place = "/objects/0";
        data.at = at;
        data.x = x;
        return data;
    }
    // Takes the newest child, so it relies on builders appending to the parent and needs at least
    // one child to be there. An entry that is expected to build nothing must call
    // TrackObjects::Build directly.
    engine::GameObject& Built() { return parent->GetChild(parent->childCount() - 1)->gameObject(); }
    engine::GameObject& BuildOne(const ObjectData& data) {
        TrackObjects::Build(data, paths, parent);
        return Built();
    }

    engine::PathCreator* path = nullptr;
    std::vector<engine::PathCreator*> paths;
    engine::Transform* parent = nullptr;
};

TEST_F(TrackObjectsTest, EveryKindStandsWhereItsEntrySays) {
    // The two row kinds, coin and gates, are left out because their members are spread along the
    // track. They have tests of their own below.
    for (std::string kind : {"gate", "saw", "swing", "log", "rotate", "rotation", "spinner",
                             "cloud", "hop", "bystander", "ragdoll", "damper", "rival", "glow"}) {
        SCOPED_TRACE(kind);
        ObjectData data = Entry(kind, 30, 1.5f);
        data.y = 0.5f;
        if (kind == "log" || kind == "swing") data.Set("effect", "dress-");
        engine::GameObject& object = BuildOne(data);
        // The name joins the kind and the entry's place, such as "gate/objects/0", so an object in
        // the world can be traced back to its level entry.
        EXPECT_EQ(object.name(), kind + "/objects/0");
        // The track runs at y = 2, so an entry with y = 0.5 stands at 2.5, while x is the sideways
        // offset and z equals the distance along this straight track.
        EXPECT_NEAR(glm::length(object.transform().position() - Vector3(1.5f, 2.5f, 30)), 0, 1e-3f);
    }
    Frames(3);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

TEST_F(TrackObjectsTest, GateAndHazardsCarryTheTagsThePlayerReads) {
    ObjectData gate = Entry("gate");
    gate.Set("effect", "dress+");
    engine::GameObject& built = BuildOne(gate);
    // The effect string of the entry becomes the object's tag unchanged.
    EXPECT_EQ(built.tag(), "dress+");
    ASSERT_TRUE(built.GetComponent<engine::Collider>());
    EXPECT_TRUE(built.GetComponent<engine::Collider>()->isTrigger());

    engine::GameObject& sawAnchor = BuildOne(Entry("saw"));
    Saw* saw = sawAnchor.GetComponentInChildren<Saw>();
    ASSERT_TRUE(saw && saw->_collider);
    // The tag and trigger sit on the blade's object, while the Saw component is found from there
    // by looking up through the parents.
    engine::GameObject& blade = saw->_collider->gameObject();
    EXPECT_EQ(blade.tag(), "dress-");
    EXPECT_TRUE(saw->_collider->isTrigger());
    EXPECT_EQ(blade.GetComponentInParent<Saw>(), saw) << "the player finds the saw above the blade";

    // This local hides the fixture's log capture of the same name for the rest of the test.
    ObjectData log = Entry("log");
    log.Set("effect", "dress-");
    engine::GameObject& logObject = BuildOne(log);
    ASSERT_TRUE(logObject.GetComponent<RotateLog>());
    bool tagged = false;
    // A log may carry several colliders, so it is enough that one of them has both the tag and the
    // trigger flag. The two must be on the same collider to count.
    for (auto* collider : logObject.GetComponentsInChildren<engine::Collider>())
        tagged |= collider->gameObject().CompareTag("dress-") && collider->isTrigger();
    EXPECT_TRUE(tagged);
}

TEST_F(TrackObjectsTest, SawBladesHaveTheirTypesNumberOfTeeth) {
    std::map<std::string, int> teeth;
    for (const char* blade : {"Stinger", "Cross", "Gyro", "Flower", "Blade", "Bloom", "Nonsense"})
        teeth[blade] = TrackObjects::BladeTeeth(blade);
    EXPECT_EQ(teeth["Cross"], 4);
    EXPECT_EQ(teeth["Bloom"], 16);
    // An unknown blade name is not an error: it falls back to the tooth count of "Blade".
    EXPECT_EQ(teeth["Nonsense"], teeth["Blade"]);
}

TEST_F(TrackObjectsTest, CoinRowLaysItsCoinsAlongTheTrackAboveTheEntry) {
    ObjectData coins = Entry("coin", 10, -1);
    coins.Set("count", 4);
    coins.Set("spacing", 2.5f);
    coins.Set("targetScale", 0.2f);
    coins.Set("duration", 0.4f);
    engine::GameObject& row = BuildOne(coins);
    ASSERT_EQ(row.transform().childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        auto* coin = row.transform().GetChild(i)->gameObject().GetComponent<CoinCollect>();
        ASSERT_TRUE(coin);
        // With the track at y = 2 the coins float one unit above it, at y = 3, and their z values
        // are 10, 12.5, 15 and 17.5.
        EXPECT_NEAR(glm::length(coin->transform().position() - Vector3(-1, 3, 10 + 2.5f * i)), 0,
                    1e-3f);
        EXPECT_FLOAT_EQ(coin->targetScale, 0.2f);
        EXPECT_FLOAT_EQ(coin->duration, 0.4f);
        EXPECT_TRUE(coin->ps);
    }
}

TEST_F(TrackObjectsTest, GateRowPutsOneGrowingAndOneShrinkingGateAtEachStep) {
    ObjectData gates = Entry("gates", 10);
    gates.Set("interval", 5);
    // The end is inclusive: from 10 to 60 in steps of 5 there are (60 - 10) / 5 + 1 = 11 pairs.
    gates.Set("end", 60);
    gates.Set("maxSequence", 2);
    engine::GameObject& row = BuildOne(gates);
    ASSERT_TRUE(row.GetComponent<GatesPlacement>());
    ASSERT_EQ(row.transform().childCount(), 11) << "10, 15, ... 60 inclusive";
    // Counts how many pairs in a row have the growing gate on the same side, so left, left, right
    // gives 1, 2, 1. maxSequence caps this count at 2.
    int run = 0;
    bool previousLeft = false;
    for (int i = 0; i < 11; ++i) {
        engine::Transform& pair = *row.transform().GetChild(i);
        EXPECT_NEAR(pair.position().z, 10 + 5.0f * i, 1e-3f);
        ASSERT_EQ(pair.childCount(), 2);
        std::string left = pair.GetChild(0)->gameObject().tag();
        std::string right = pair.GetChild(1)->gameObject().tag();
        EXPECT_NE(left, right);
        EXPECT_TRUE(left == "dress+" || left == "dress-");
        bool growLeft = left == "dress+";
        // The first pair has no predecessor, so the check on i keeps the initial value of
        // previousLeft from counting as one.
        run = i > 0 && growLeft == previousLeft ? run + 1 : 1;
        previousLeft = growLeft;
        EXPECT_LE(run, 2);
        // The tags above are read by child index, which only means left and right if child 0 has
        // the smaller x.
        EXPECT_LT(pair.GetChild(0)->position().x, pair.GetChild(1)->position().x);
    }
}

TEST_F(TrackObjectsTest, RivalIsOnTheRivalLayerWithItsCoinsHidden) {
    ObjectData rival = Entry("rival", 40);
    rival.Set("move", "MoveAlongZ");
    rival.Set("movementDistance", 6);
    rival.Set("coins", 3);
    engine::GameObject& object = BuildOne(rival);
    EXPECT_EQ(object.layer(), engine::LayerMask::NameToLayer("AI"));
    EXPECT_EQ(object.tag(), "Enemy");
    AI* ai = object.GetComponent<AI>();
    ASSERT_TRUE(ai);
    EXPECT_EQ(ai->typeOfAI, AI_Type::MoveAlongZ);
    EXPECT_FLOAT_EQ(ai->movementDistance, 6);
    ASSERT_TRUE(ai->data);
    // The entry sets no speed, so this value comes from the defaults, as do the looks checked
    // next.
    EXPECT_FLOAT_EQ(ai->data->movementSpeed, 3);
    EXPECT_EQ(ai->data->AI_materials.size(), 3u) << "the shipped looks";
    ASSERT_EQ(ai->coins.size(), 3u);
    // The coins exist from the start but stay inactive. The kick in the last test is what pays
    // them out.
    for (const auto& coin : ai->coins) EXPECT_FALSE(coin->gameObject().activeSelf());
    EXPECT_TRUE(ai->character && ai->rig && ai->bodyMesh && ai->tutuMesh);
    EXPECT_FALSE(ai->tutuAnim);
    // Faces the dancer coming along +z.
    EXPECT_NEAR(glm::dot(object.transform().forward(), Vector3(0, 0, -1)), 1, 1e-4f);
}

TEST_F(TrackObjectsTest, RagdollIsKnockedTheWayTheDancerRuns) {
    engine::GameObject& object = BuildOne(Entry("ragdoll"));
    auto* knocker = object.GetComponentInChildren<KnockOnContact>();
    ASSERT_TRUE(knocker && knocker->ragdoll);
    // The push points along +z, the direction in which the track runs, and its size is the default
    // since the entry sets none.
    EXPECT_NEAR(glm::length(knocker->force - Vector3(0, 0, 45)), 0, 1e-3f);
    EXPECT_TRUE(knocker->ragdoll->nameTag);
}

TEST_F(TrackObjectsTest, EntryOnAPathThatIsNotThereIsLoggedAndSkipped) {
    ObjectData data = Entry("gate");
    // Only index 0 exists in `paths`. The builder must log the bad index and return without adding
    // a child, so one wrong entry does not end the run.
    data.path = 3;
    TrackObjects::Build(data, paths, parent);
    EXPECT_EQ(parent->childCount(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no path 3"));
}

TEST_F(TrackObjectsTest, DancerCollectsABuiltCoinAndKicksABuiltRivalForItsCoins) {
    LevelManager& director = Director();
    // A box one unit high centred at y = 1.5 has its top at 2, level with the track and the
    // player's start, and it reaches from z = -10 to 90.
    engine::GameObject& ground = Make("Ground", {0, 1.5f, 40});
    ground.SetLayer(engine::LayerMask::NameToLayer("Ground"));
    ground.AddComponent<engine::BoxCollider>(Vector3(10, 1, 100));
    engine::GameObject& playerObject = Make("Player", {0, 2, 0});
    PlayerController& player = AddPlayerDancer(playerObject);

    ObjectData coin = Entry("coin", 0);
    // A coin floats one unit above the track, so lowering it by 0.5 puts it at y = 2.5, right
    // where the dancer starts.
    coin.y = -0.5f;
    BuildOne(coin);
    ObjectData rival = Entry("rival", 2.2f);
    rival.Set("coins", 3);
    AI& ai = *BuildOne(rival).GetComponent<AI>();
    // One frame passes before the start flag is set, so the built objects have already been
    // through a frame when the run begins.
    Frames(1);
    director.gameStarted = true;
    RunFor(2);
    EXPECT_TRUE(ai.dead);
    // The flag must be down again, which shows that the kick was carried through and did not leave
    // the player waiting.
    EXPECT_FALSE(player.waitingForKick);
    EXPECT_EQ(director.coinCount, 4) << "the coin on the track and the rival's three";
}

}  // namespace
}  // namespace track_test
