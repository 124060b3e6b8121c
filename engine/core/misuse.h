#pragma once
// A programming error found at run time (an empty Ref dereferenced, a parent that would make
// a cycle): debug builds stop at it, release builds log it as an error and go on.
#include <string_view>

namespace engine {

void ReportMisuse(std::string_view what);

}  // namespace engine
