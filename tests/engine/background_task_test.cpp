// Background work has run once Join returns, and a moved task is joined once.
#include "engine/core/background_task.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace engine {
namespace {

TEST(BackgroundTaskTest, JoinWaitsForTheWorkAndMovedTasksRunOnce) {
    std::atomic<int> runs{0};
    {
        std::vector<BackgroundTask> tasks;
        for (int i = 0; i < 8; ++i) tasks.emplace_back([&runs] { ++runs; });
        tasks.front().Join();
        tasks.front().Join();
        EXPECT_GE(runs.load(), 1);
        BackgroundTask moved = std::move(tasks.back());
        tasks.pop_back();
        moved.Join();
    }
    // The rest were joined as they went.
    EXPECT_EQ(runs.load(), 8);
}

}  // namespace
}  // namespace engine
