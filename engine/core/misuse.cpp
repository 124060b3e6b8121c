/*
 * Logs before asserting, so the message is out when a debug build stops.
 */
#include "engine/core/misuse.h"

#include <cassert>
#include <string>

#include "engine/core/log.h"

namespace engine {

void ReportMisuse(std::string_view what) {
    Log::Error("programming error: " + std::string(what));
    assert(!"programming error (see the log line above)");
}

}  // namespace engine
