/*
 * Keeps an image as one block of RGBA bytes, four a pixel. The constructor forces the size into
 * range, then allocates and fills. Pixel reads and writes first pass CheckPixels, which throws
 * once ReleasePixels has emptied the block. A write that lands raises version_.
 */
#include "engine/graphics/texture.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

int CheckedSize(int size, const char* what) {
    if (size >= 1 && size <= Texture::kMaxSize) return size;
    int clamped = std::clamp(size, 1, Texture::kMaxSize);
    Log::Warning("Texture: " + std::string(what) + " " + std::to_string(size) + " is outside 1.." +
                 std::to_string(Texture::kMaxSize) + "; using " + std::to_string(clamped));
    return clamped;
}

}  // namespace

Texture::Texture(int width, int height, Color fill)
    : width_(CheckedSize(width, "width")), height_(CheckedSize(height, "height")) {
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    Fill(fill);
}

std::size_t Texture::Offset(int x, int y) const {
    // Rows are stored one after another: at width 4, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    return (static_cast<std::size_t>(y) * width_ + x) * 4;
}

void Texture::ReleasePixels() {
    // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(pixels_);
}

void Texture::CheckPixels(const char* use) const {
    // The constructor makes at least one pixel, so an empty vector means released.
    if (!pixels_.empty()) return;
    throw std::logic_error("Texture \"" + name + "\": " + use +
                           " after its pixels were released");
}

Color Texture::GetPixel(int x, int y) const {
    CheckPixels("GetPixel");
    // Coordinates outside read the nearest edge pixel, whereas SetPixel ignores them.
    std::size_t at = Offset(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1));
    return Color::FromRGBA8(pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]);
}

void Texture::SetPixel(int x, int y, const Color& color) {
    CheckPixels("SetPixel");
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    auto bytes = color.ToRGBA8();
    std::copy(bytes.begin(), bytes.end(),
              pixels_.begin() + static_cast<std::ptrdiff_t>(Offset(x, y)));
    ++version_;
}

void Texture::Fill(const Color& color) {
    CheckPixels("Fill");
    auto bytes = color.ToRGBA8();
    for (std::size_t at = 0; at < pixels_.size(); at += 4)
        std::copy(bytes.begin(), bytes.end(), pixels_.begin() + static_cast<std::ptrdiff_t>(at));
    ++version_;
}

}  // namespace engine
