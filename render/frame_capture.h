#pragma once
// Saving a drawn frame as a PNG file: the window's screenshots.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "render/gl_api.h"

namespace render {

struct Image8 {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top
};

// The current framebuffer, made opaque (the window has no use for its alpha).
Image8 ReadFramebuffer(const GlApi& gl, int width, int height);

// GL rows run from the bottom; image files from the top.
void FlipRows(std::vector<std::uint8_t>& rgba, int width, int height);

// False, with the file and the reason logged, when it cannot be written.
bool SavePng(const std::filesystem::path& file, const Image8& image);

// Where a screenshot the game asks for goes: its file name only, in the data folder, so a
// name from settings cannot write elsewhere.
std::filesystem::path ScreenshotPath(const std::string& requested,
                                     const std::filesystem::path& dataFolder);

}  // namespace render
