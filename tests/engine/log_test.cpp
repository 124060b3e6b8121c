#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Workers log too (a font baked while the window opens): every line reaches the sinks
// whole, one at a time.
TEST(LogTest, LinesFromSeveralThreadsAllArriveWhole) {
    LogCapture log;
    constexpr int kThreads = 4, kLines = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                Log::Warning("thread " + std::to_string(t) + " line " + std::to_string(i));
        });
    for (auto& thread : threads) thread.join();
    ASSERT_EQ(log.lines().size(), static_cast<std::size_t>(kThreads * kLines));
    std::vector<int> next(kThreads, 0);
    for (const auto& line : log.lines()) {
        int t = line.text[7] - '0';
        ASSERT_EQ(line.text, "thread " + std::to_string(t) + " line " + std::to_string(next[t]));
        ++next[t];
    }
}

// A sink may log and add or remove sinks while it is called.
TEST(LogTest, ASinkMayLogAndChangeTheSinks) {
    LogCapture log;
    int added = -1;
    int id = Log::AddSink([&added](LogLevel, std::string_view text) {
        if (text != "first") return;
        Log::Info("from the sink");
        added = Log::AddSink([](LogLevel, std::string_view) {});
    });
    Log::Info("first");
    Log::RemoveSink(id);
    Log::RemoveSink(added);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_GE(added, 0);
}

}  // namespace
}  // namespace engine
