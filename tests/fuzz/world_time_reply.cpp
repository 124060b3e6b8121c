// The world-time service's reply: any body gives a time or none.
#include <string>

#include "game/run/game_manager.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    GameManager::TimeData reply = GameManager::ReadTimeReply(fuzz::Text(data, size));
    if (!reply.datetime.empty()) GameManager::ParseDateTime(reply.datetime);
    return 0;
}
