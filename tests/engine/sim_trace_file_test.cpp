// The trace file: one record a line, stamps first, then the fields in the order given; a run
// killed at any moment keeps the records of every frame that ended.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/sim/trace_file.h"

namespace engine {
namespace {

TEST(TraceFile, WritesStampsFirstThenFieldsInTheOrderGiven) {
    // The process id keeps test programs running at the same time from writing to one file.
    auto path = std::filesystem::temp_directory_path() /
                ("pirouette_trace_file_test-" + std::to_string(::getpid()) + ".jsonl");
    {
        // The inner scope ends the trace file before it is read back, so this test does not depend
        // on when records are flushed.
        TraceFile file(path.string());
        ASSERT_TRUE(file.ok());
        Trace::Emit("kit.event", {{"name", "mixed"}, {"params", {{"z", 1}, {"a", 2}}}});
    }
    std::ifstream in(path);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    // "z" is given before "a", so alphabetical sorting of nested fields would break this match.
    auto params = line.find("\"params\":{\"z\":1,\"a\":2}");
    // A search limited to position 0 asks whether the line starts with the time stamp.
    EXPECT_EQ(line.rfind("{\"t\":", 0), 0u) << line;
    EXPECT_NE(line.find(",\"ev\":\"kit.event\",\"name\":\"mixed\","), std::string::npos) << line;
    EXPECT_NE(params, std::string::npos) << line;
    // One record must make exactly one line.
    EXPECT_FALSE(std::getline(in, line));
    std::filesystem::remove(path);
}

// Opens the file anew on each call and so sees what has reached the file, not what a writer still
// holds in memory.
std::string OnDisk(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(TraceFile, EachFramesRecordsAreOnDiskWhenTheFrameEnds) {
    auto path = std::filesystem::temp_directory_path() /
                ("pirouette_trace_file_flush-" + std::to_string(::getpid()) + ".jsonl");
    World world;
    // Stays open during the checks, unlike in the test above: the records must be readable without
    // closing it.
    TraceFile file(path.string());
    ASSERT_TRUE(file.ok());
    Trace::Emit("step", {{"n", 1}});
    // The end of the frame is what brings the record to disk.
    world.Frame(1.0 / 60);
    EXPECT_NE(OnDisk(path).find("\"ev\":\"step\",\"n\":1"), std::string::npos)
        << "the file holds: " << OnDisk(path);
    // A second round shows that this happens again after later frames, not just once.
    Trace::Emit("step", {{"n", 2}});
    world.Frame(1.0 / 60);
    EXPECT_NE(OnDisk(path).find("\"n\":2"), std::string::npos);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine
