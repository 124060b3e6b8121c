#pragma once
// What every fuzz target shares: the input as text, and a quiet log (a bad input is logged
// by design; printing it for every input would only slow the fuzzer down).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void QuietLog() {
    static const bool quiet = [] {
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
}

}  // namespace fuzz
