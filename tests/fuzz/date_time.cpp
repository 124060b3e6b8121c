// Date-time texts: what Parse accepts prints back to a text it reads as the same moment.
#include "engine/datetime/date_time.h"

#include <string>

#include "game/run/game_manager.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    std::string_view text = fuzz::Text(data, size);
    std::string why;
    if (auto time = engine::DateTime::Parse(text, &why)) {
        auto again = engine::DateTime::Parse(time->ToString());
        if (!again || *again != *time) __builtin_trap();
        if (auto back = engine::DateTime::FromBinary(time->ToBinary()); !back || *back != *time)
            __builtin_trap();
    } else if (why.empty()) {
        __builtin_trap();
    }
    GameManager::ParseDateTime(std::string(text));
    return 0;
}
