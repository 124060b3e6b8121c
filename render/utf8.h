#pragma once
// UTF-8 to code points for drawing; text from settings and tables may hold any bytes.
#include <string>
#include <string_view>

namespace render {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Malformed, overlong or surrogate sequences become one kReplacementCharacter each.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace render
