#pragma once
// A CPU-side RGBA8 image; a renderer uploads it and re-uploads when `version` changes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/color.h"

namespace engine {

class Texture {
  public:
    static constexpr int kMaxSize = 4096;

    // Sizes outside 1..kMaxSize are logged and clamped.
    Texture(int width, int height, Color fill = Color::white());

    std::string name;
    // A picture made once and never read or changed again: the renderer drops the CPU
    // pixels once it has uploaded them.
    bool releaseAfterUpload = false;

    int width() const { return width_; }
    int height() const { return height_; }
    // Four bytes a pixel, rows from the bottom (y = 0) up, as texture v runs; empty once
    // released.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    bool hasPixels() const { return !pixels_.empty(); }
    // Frees the CPU pixels (the GPU's copy is all there is afterwards); size and version
    // stay. Reading or writing pixels afterwards throws std::logic_error.
    void ReleasePixels();

    // Coordinates outside the image are clamped to its edge.
    Color GetPixel(int x, int y) const;
    // Writes outside the image are ignored.
    void SetPixel(int x, int y, const Color& color);
    void Fill(const Color& color);

    std::uint64_t version() const { return version_; }

  private:
    std::size_t Offset(int x, int y) const;
    void CheckPixels(const char* use) const;

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
