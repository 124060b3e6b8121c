#pragma once
// Parses JSON text without throwing. Besides syntax errors, a number too large for a double
// (1e400) is a fault here: the library reports it as a different exception from its parse
// errors, and reading it as one keeps every reader's "bad input" path in one place.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct JsonFault {
    std::size_t byte = 0;  // how far into the text the fault was found
    std::string what;      // the library's message, e.g. "[json.exception.parse_error.101] ..."
    // The message without the library's "[json.exception...] " prefix.
    std::string Reason() const;
    // A number no double can hold, rather than broken syntax.
    bool Overflow() const { return what.find("out_of_range") != std::string::npos; }
};

// "line L, column C" of a byte offset into `text`.
std::string LineAndColumn(std::string_view text, std::size_t byte);

std::optional<nlohmann::json> ParseJson(std::string_view text, JsonFault& fault);

}  // namespace engine
