// When the kit reports ready, and what hears about it.
#include <string>
#include <vector>

#include "services/max_sdk.h"
#include "services/vesk_kit.h"
#include "services_fixture.h"

namespace services::test {
namespace {

// Runs frames up to the moment the kit becomes ready and checks what is told about it, in what
// order and how often. The delay is counted in real time on the current world's clock, so tests
// subscribe first, then run frames, then look at their flags. Network callbacks and the kit's
// event differ for latecomers: the first are called at once, the second is not raised again.
// Readiness and handlers end with a reset, and a new world starts without them.
class KitReadyTest : public ServicesTest {};

TEST_F(KitReadyTest, ReadyAfterHalfASecondOfRealTimeByDefault) {
    int raised = 0;
    VeskKit::OnInitialized() += [&] { ++raised; };
    // 29 frames make about 0.483 s, just short of the half second.
    Frames(29);
    EXPECT_FALSE(VeskKit::IsInitialized());
    EXPECT_FALSE(MaxSdk::IsInitialized());
    EXPECT_EQ(raised, 0);
    Frames(1);  // 30 frames of 1/60 s
    EXPECT_TRUE(VeskKit::IsInitialized());
    EXPECT_TRUE(MaxSdk::IsInitialized());
    EXPECT_EQ(raised, 1);
    Frames(120);
    EXPECT_EQ(raised, 1) << "raised once only";
    ASSERT_EQ(Records("kit.ready").size(), 1u);
    EXPECT_EQ(Last("kit.ready"), (nlohmann::json{{"after", 0.5}}));
}

TEST_F(KitReadyTest, ConfiguredDelayAndTimeScaleDoNotMatter) {
    ASSERT_NO_FATAL_FAILURE(Configure({{"kit", {{"readyAfter", 2.0}}}}));
    engine::Time::SetTimeScale(0);  // real time still runs while the game is paused
    int raised = 0;
    VeskKit::OnInitialized() += [&] { ++raised; };
    // 0.02 s short of the delay is more than one frame of about 0.017 s, so the kit cannot have
    // come up yet.
    RunUntil(1.98);
    EXPECT_EQ(raised, 0);
    RunUntil(2.0);
    EXPECT_EQ(raised, 1);
    engine::Time::SetTimeScale(1);
}

TEST_F(KitReadyTest, WithoutDelayReadyFromTheFirstQuestion) {
    ASSERT_NO_FATAL_FAILURE(Configure({{"kit", {{"readyAfter", 0}}}}));
    // No frame has run: with a delay of 0 the question alone is enough to find the kit ready.
    EXPECT_TRUE(VeskKit::IsInitialized());
    bool raised = false;
    VeskKit::OnInitialized() += [&] { raised = true; };
    Frames(1);
    EXPECT_FALSE(raised) << "raised before anyone could listen";
}

TEST_F(KitReadyTest, NeverReadyLeavesEverythingWaiting) {
    // Both null and the word "never" switch readiness off.
    for (auto never : {nlohmann::json(nullptr), nlohmann::json("never")}) {
        ResetAll();
        ASSERT_NO_FATAL_FAILURE(Configure({{"kit", {{"readyAfter", never}}}}));
        bool raised = false, networkUp = false;
        VeskKit::OnInitialized() += [&] { raised = true; };
        VeskKit::AdNetwork::CallWhenInitialized([&] { networkUp = true; });
        // Ten seconds, far beyond the default delay, so a fallback to the default would be
        // noticed.
        Frames(600);
        EXPECT_FALSE(raised);
        EXPECT_FALSE(networkUp);
        EXPECT_FALSE(VeskKit::IsInitialized());
        EXPECT_TRUE(Records("kit.ready").empty());
    }
}

TEST_F(KitReadyTest, NetworkCallbacksComeBeforeTheKitEvent) {
    std::vector<std::string> order;
    // Subscribed first yet expected last, so the order comes from the kit and not from who asked
    // first.
    VeskKit::OnInitialized() += [&] { order.push_back("kit"); };
    VeskKit::AdNetwork::CallWhenInitialized([&] { order.push_back("network 1"); });
    VeskKit::AdNetwork::CallWhenInitialized([&] { order.push_back("network 2"); });
    RunUntil(0.5);
    EXPECT_THAT(order, ::testing::ElementsAre("network 1", "network 2", "kit"));
}

TEST_F(KitReadyTest, AfterReadyNetworkCallbackIsAtOnceButKitEventIsNotReplayed) {
    RunUntil(0.5);
    bool network = false, kit = false;
    VeskKit::AdNetwork::CallWhenInitialized([&] { network = true; });
    // Checked without a frame in between: the callback ran inside the call.
    EXPECT_TRUE(network);
    VeskKit::OnInitialized() += [&] { kit = true; };
    Frames(60);
    EXPECT_FALSE(kit);
}

TEST_F(KitReadyTest, EachWorldStartsWithAKitThatIsNotReady) {
    RunUntil(0.5);
    ASSERT_TRUE(VeskKit::IsInitialized());
    {
        // While it lives, this world is the one the kit's calls refer to. It starts at time zero,
        // so it needs its own 30 frames, whatever the outer world has run.
        engine::World second;
        EXPECT_FALSE(VeskKit::IsInitialized());
        bool raised = false;
        VeskKit::OnInitialized() += [&] { raised = true; };
        for (int i = 0; i < 30; ++i) second.Frame(kFrame);
        EXPECT_TRUE(raised);
    }
}

TEST_F(KitReadyTest, ResetForgetsReadinessAndHandlers) {
    bool raised = false;
    VeskKit::OnInitialized() += [&] { raised = true; };
    ResetAll();
    RunUntil(0.5);
    // The kit comes up on time after the reset, but the handler added before it is gone.
    EXPECT_FALSE(raised);
    EXPECT_TRUE(VeskKit::IsInitialized());
}

}  // namespace
}  // namespace services::test
