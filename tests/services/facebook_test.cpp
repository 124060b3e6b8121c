// Facebook's start-up as the settings make it: succeed, fail, or already done elsewhere.
#include "services/facebook.h"

#include "services_fixture.h"

namespace services::test {
namespace {

// Runs the Facebook start-up once for each configured result and compares the initialised flag
// before the call, inside the callback and after it. Each case resets first, then configures, then
// calls Init, and the callback is due only when a frame has run. A second test logs an event after
// a failed start and expects it in the trace marked as dropped, with a warning in the log.
class FacebookTest : public ServicesTest {};

TEST_F(FacebookTest, InitCompletesAtTheNextFrameAsConfigured) {
    struct Case {
        const char* init;
        bool before, after;
    };
    for (const Case& c :
         {Case{"ok", false, true}, Case{"fail", false, false}, Case{"already", true, true}}) {
        SCOPED_TRACE(c.init);
        ResetAll();
        ASSERT_NO_FATAL_FAILURE(Configure({{"facebook", {{"init", c.init}}}}));
        EXPECT_EQ(FB::IsInitialized(), c.before);
        int completed = 0;
        bool initializedInCallback = false;
        // The callback holds this round's locals by reference, so it has to arrive at the
        // Frames(1) below, before the loop body ends.
        FB::Init([&] {
            ++completed;
            initializedInCallback = FB::IsInitialized();
        });
        EXPECT_EQ(completed, 0) << "never inside the call";
        Frames(1);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(initializedInCallback, c.after);
        EXPECT_EQ(FB::IsInitialized(), c.after);
        EXPECT_EQ(Last("fb.init"), (nlohmann::json{{"answer", {{"result", c.init}}}}))
            << "the configured result is the stand-in's answer, apart from the call";
    }
}

TEST_F(FacebookTest, EventsOfAFailedSdkAreMarkedDropped) {
    ASSERT_NO_FATAL_FAILURE(Configure({{"facebook", {{"init", "fail"}}}}));
    FB::Init();
    Frames(1);
    FB::LogAppEvent("level_started");
    EXPECT_EQ(Last("fb.event"),
              (nlohmann::json{{"name", "level_started"}, {"params", nullptr}, {"dropped", true}}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "level_started"));
}

}  // namespace
}  // namespace services::test
