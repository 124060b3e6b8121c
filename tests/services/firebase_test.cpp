// Firebase's dependency check: done on a worker thread, continued on the main thread.
#include <thread>

#include "engine/core/time.h"
#include "services/firebase_app.h"
#include "services_fixture.h"

namespace services::test {
namespace {

using Firebase::DependencyStatus;
using Firebase::FirebaseApp;
using Firebase::Task;

// Follows Firebase's dependency check from the call to its continuation, which is due on the
// test's own thread at the next frame. Continue ties a task to a Seen record, and the tests run
// frames and then read from it how often, in which frame, on which thread and with what status the
// continuation ran. Two tests expect no call, since a reset or the end of the world comes before
// the frame.
class FirebaseTest : public ServicesTest {
  protected:
    struct Seen {
        int calls = 0;
        int frame = -1;
        std::thread::id thread;
        DependencyStatus status = DependencyStatus::UnavailableOther;
    };
    // The lambda keeps a reference to seen, so seen must outlive the continuation.
    void Continue(const Task<DependencyStatus>& task, Seen& seen) {
        task.ContinueWithOnMainThread([&seen](const Task<DependencyStatus>& done) {
            ++seen.calls;
            seen.frame = engine::Time::frameCount();
            seen.thread = std::this_thread::get_id();
            seen.status = done.Result();
        });
    }
};

TEST_F(FirebaseTest, ContinuationRunsOnTheMainThreadAtTheNextFrame) {
    Frames(3);
    Seen seen;
    auto task = FirebaseApp::CheckAndFixDependenciesAsync();
    Continue(task, seen);
    EXPECT_EQ(seen.calls, 0) << "never inside the call";
    Frames(1);
    EXPECT_EQ(seen.calls, 1);
    // Three frames ran before the check was asked for, so the next one has number 4.
    EXPECT_EQ(seen.frame, 4);
    EXPECT_EQ(seen.thread, std::this_thread::get_id());
    EXPECT_EQ(seen.status, DependencyStatus::Available);
    EXPECT_TRUE(task.IsCompleted());
    Frames(5);
    EXPECT_EQ(seen.calls, 1);
}

TEST_F(FirebaseTest, ContinuationAddedAfterCompletionStillWaitsForAFrame) {
    auto task = FirebaseApp::CheckAndFixDependenciesAsync();
    EXPECT_EQ(task.Result(), DependencyStatus::Available);  // waits for the worker
    Seen seen;
    Continue(task, seen);
    EXPECT_EQ(seen.calls, 0);
    Frames(1);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.thread, std::this_thread::get_id());
}

TEST_F(FirebaseTest, ReportsTheConfiguredStatus) {
    struct Case {
        nlohmann::json section;
        DependencyStatus status;
    };
    for (const Case& c :
         {Case{{{"available", false}}, DependencyStatus::UnavailableOther},
          Case{{{"status", "UnavailableUpdating"}}, DependencyStatus::UnavailableUpdating},
          Case{{{"available", true}}, DependencyStatus::Available}}) {
        SCOPED_TRACE(c.section.dump());
        ASSERT_NO_FATAL_FAILURE(Configure({{"firebase", c.section}}));
        Seen seen;
        Continue(FirebaseApp::CheckAndFixDependenciesAsync(), seen);
        Frames(1);
        EXPECT_EQ(seen.status, c.status);
        EXPECT_EQ(
            Last("firebase.check"),
            (nlohmann::json{{"answer", {{"status", Firebase::DependencyStatusName(c.status)}}}}));
    }
}

TEST_F(FirebaseTest, ResetDropsAContinuationStillOnItsWay) {
    Seen seen;
    Continue(FirebaseApp::CheckAndFixDependenciesAsync(), seen);
    ResetAll();
    // Without the reset, the first of these frames would deliver the continuation.
    Frames(2);
    EXPECT_EQ(seen.calls, 0);
}

TEST_F(FirebaseTest, EndedWorldDropsItsContinuation) {
    Seen seen;
    {
        // The check belongs to this inner world, which ends at the closing brace before any frame
        // has run in it. Seen stands outside the block, so a late call would still be counted.
        engine::World brief;
        Continue(FirebaseApp::CheckAndFixDependenciesAsync(), seen);
    }
    Frames(2);
    EXPECT_EQ(seen.calls, 0);
}

}  // namespace
}  // namespace services::test
