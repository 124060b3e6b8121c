#pragma once
// Marks of the start-up on CLOCK_MONOTONIC, written to standard error when the environment
// sets PIROUETTE_LAUNCH_CLOCK, so a script can time the launch from outside the process.
#include <string_view>

namespace render {

// "launch: WHAT NANOSECONDS" once asked for; nothing otherwise.
void MarkLaunch(std::string_view what);

}  // namespace render
