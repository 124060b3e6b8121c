/*
 * Writes a labelled monotonic time to standard error; the environment is read once, at the first
 * call, so setting the variable later has no effect, and an empty value counts as unset.
 */
#include "render/launch_clock.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace render {

void MarkLaunch(std::string_view what) {
    static const bool asked = [] {
        const char* value = std::getenv("PIROUETTE_LAUNCH_CLOCK");
        return value && *value;
    }();
    if (!asked) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The length is passed along because a string_view need not end in a zero byte.
    std::fprintf(stderr, "launch: %.*s %lld\n", static_cast<int>(what.size()), what.data(),
                 static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
}

}  // namespace render
