// The stand-ins' timed work: due order, work added while running, cancelling.
#include "services/scheduler.h"

#include <string>
#include <vector>

#include "services_fixture.h"

namespace services::test {
namespace {

using ::testing::ElementsAre;

// Gives the world's scheduler small tasks that write their names into ran, then runs frames and
// compares the order. Work runs by due time, equal times in the order added, and a task added by a
// running one waits a frame.
class SchedulerTest : public ServicesTest {
  protected:
    Scheduler& scheduler = world.Service<Scheduler>();
    std::vector<std::string> ran;
};

TEST_F(SchedulerTest, RunsByDueTimeThenByOrderAdded) {
    scheduler.At(0.5, [&] { ran.push_back("b"); });
    scheduler.At(0.25, [&] { ran.push_back("a"); });
    scheduler.At(0.5, [&] { ran.push_back("c"); });
    RunUntil(0.4);
    EXPECT_THAT(ran, ElementsAre("a"));
    RunUntil(0.5);
    EXPECT_THAT(ran, ElementsAre("a", "b", "c"));
}

TEST_F(SchedulerTest, WorkAddedWhileRunningWaitsForTheNextFrame) {
    scheduler.NextFrame([&] {
        ran.push_back("first");
        scheduler.NextFrame([&] { ran.push_back("second"); });
    });
    Frames(1);
    EXPECT_THAT(ran, ElementsAre("first"));
    Frames(1);
    EXPECT_THAT(ran, ElementsAre("first", "second"));
}

TEST_F(SchedulerTest, CancelledWorkNeverRuns) {
    int a = scheduler.NextFrame([&] { ran.push_back("a"); });
    // Task numbers go up by one: the cancelled task is a, this one a + 1 and the next a + 2. This
    // one was added earlier, so it runs first and can still stop the other.
    scheduler.NextFrame([&] { scheduler.Cancel(a + 2); });
    scheduler.NextFrame([&] { ran.push_back("c"); });
    scheduler.Cancel(a);
    EXPECT_FALSE(scheduler.Pending(a));
    Frames(1);
    EXPECT_TRUE(ran.empty()) << "a task may cancel one due in the same frame";
}

}  // namespace
}  // namespace services::test
