/*
 * Converts colours between float channels, bytes and hex text, and blends and compares them.
 * FromHex goes from digits to bytes to floats through FromRGBA8; ToRGBA8 goes back through ToByte,
 * which clamps. Nothing here keeps state between calls.
 */
#include "engine/graphics/color.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::uint8_t ToByte(float channel) {
    // Rounding rather than truncating brings a byte from FromRGBA8 back unchanged; 0.5 gives 127.5
    // and so 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

double RelativeLuminance(const Color& c) {
    auto linear = [](float v) {
        double channel = std::clamp(v, 0.0f, 1.0f);
        // Undoes the sRGB curve, as the weights below are for linear light. They sum to 1, so
        // white against black gives 1.05 / 0.05 = 21 in Contrast.
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

}  // namespace

double Color::Contrast(const Color& a, const Color& b) {
    double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color Color::Lerp(const Color& from, const Color& to, float t) {
    return LerpUnclamped(from, to, std::clamp(t, 0.0f, 1.0f));
}

Color Color::LerpUnclamped(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts opaque, so six digits leave it at 255: "#FF8000" gives 255, 128, 0, 255.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return FromRGBA8(bytes[0], bytes[1], bytes[2], bytes[3]);
}

Color Color::FromRGBA8(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                       std::uint8_t alpha) {
    return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
}

std::array<std::uint8_t, 4> Color::ToRGBA8() const {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

}  // namespace engine
