// A writer killed at an arbitrary moment must leave a store that opens and holds every
// write that had returned.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "tests/engine/prefs_support/temp_dir.h"

namespace engine {
namespace {

std::string ValueFor(int i) {
    return "value " + std::to_string(i);
}
std::string KeyFor(int i) {
    return "Item_Tutu_" + std::to_string(i);
}
// Every seventh step also deletes the entry written just before it.
bool Deleted(int i, int last) {
    return (i + 1) % 7 == 0 && i + 1 <= last;
}

// The child: writes from `first` on, reporting each step through the pipe once its writes
// have returned, until killed. Never returns into the test framework.
[[noreturn]] void Writer(const std::filesystem::path& file, int first, int reportFd) {
    std::string error;
    auto store = SqlitePrefsStore::Open(file, &error, 5000);
    if (!store) _exit(3);
    for (int i = first; i < first + 10'000'000; ++i) {
        store->Set("counter", i);
        store->Set(KeyFor(i), ValueFor(i));
        if (i % 7 == 0) store->Delete(KeyFor(i - 1));
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(4);
    }
    _exit(0);
}

// Reads reports until `wanted` have arrived (or the child ended); returns the last one.
int ReadReports(int fd, int wanted, int last) {
    int seen = 0, value;
    while ((wanted < 0 || seen < wanted) && read(fd, &value, sizeof value) == sizeof value) {
        last = value;
        ++seen;
    }
    return last;
}

TEST(PrefsDurability, AKilledWriterLosesNoReturnedWrite) {
    LogCapture log;
    test::TempDir dir;
    auto file = dir / "prefs.sqlite3";
    int last = -1;
    // Kill after a different number of steps each round, so the kill lands at varied points.
    for (int wanted : {150, 1000, 37, 600}) {
        SCOPED_TRACE(wanted);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            Writer(file, last + 1, fds[1]);
        }
        close(fds[1]);
        last = ReadReports(fds[0], wanted, last);
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended early with status " << status;
        last = ReadReports(fds[0], -1, last);  // reports sent before the kill landed
        close(fds[0]);

        std::string error;
        auto store = SqlitePrefsStore::Open(file, &error);
        ASSERT_TRUE(store) << error;
        const PrefValue* counter = store->Find("counter");
        ASSERT_NE(counter, nullptr);
        // The step after the last report may have written too; nothing before it is missing.
        EXPECT_GE(std::get<int>(*counter), last);
        EXPECT_LE(std::get<int>(*counter), last + 1);
        for (int i = 0; i <= last; ++i) {
            const PrefValue* value = store->Find(KeyFor(i));
            if (Deleted(i, last)) {
                EXPECT_EQ(value, nullptr) << KeyFor(i);
            } else if (value) {
                EXPECT_EQ(*value, PrefValue(ValueFor(i)));
            } else {
                // Only the unreported step after the last may have deleted the last entry.
                EXPECT_TRUE(i == last && Deleted(i, last + 1)) << KeyFor(i) << " is missing";
            }
        }
        // The next writer redoes the unreported step, as the game would redo its work.
    }
}

}  // namespace
}  // namespace engine
