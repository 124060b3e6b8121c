// Level files: the loader reports every problem and never aborts.
#include <string>
#include <vector>

#include "game/scenes/level_loader.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    std::vector<LevelError> errors;
    auto level = LevelLoader::Parse(fuzz::Text(data, size), "fuzz.json", errors);
    // A level is returned exactly when nothing is wrong with it.
    if (level.has_value() == !errors.empty()) __builtin_trap();
    for (const LevelError& error : errors)
        if (error.place.empty() || error.reason.empty()) __builtin_trap();
    return 0;
}
