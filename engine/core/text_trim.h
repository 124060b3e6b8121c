#pragma once
// Text without the blanks around it. Blanks are the C locale's white space: space, tab,
// line feed, vertical tab, form feed and carriage return.
#include <string_view>

namespace engine {

inline std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace engine
