/*
 * Turns a drawn frame into a PNG file on disk. Pixels are read back from GL, put in top-first
 * order and made opaque, then encoded in memory and written out. A picture that cannot be saved is
 * logged and reported as false. The functions share no state; the image passed between them
 * carries its own size, which is checked against its data before encoding.
 */
#include "render/frame_capture.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/log.h"

namespace render {

Image8 ReadFramebuffer(const GlApi& gl, int width, int height) {
    Image8 image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    // Rows must be tightly packed: with an alignment of 8, a width of 3 would pad each 12-byte row
    // to 16 and overrun the buffer.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    FlipRows(image.rgba, width, height);
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

void FlipRows(std::vector<std::uint8_t>& rgba, int width, int height) {
    std::size_t row = static_cast<std::size_t>(width) * 4;
    if (rgba.size() < row * static_cast<std::size_t>(height)) return;
    // Swaps rows from both ends inwards; with 5 rows, 0 and 4, then 1 and 3, and the middle one
    // stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(top * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>(bottom * row));
}

bool SavePng(const std::filesystem::path& file, const Image8& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        engine::Log::Error("screenshot " + file.string() + ": nothing was drawn to save");
        return false;
    }
    std::error_code error;
    // The error is not looked at here, since a folder that could not be made shows up when the
    // file is opened.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    // Encoded in memory, then written with every write and the close checked: a full disk
    // must not leave a cut-off picture reported as saved.
    std::string png;
    // Captures nothing, so that it converts to the plain function pointer stb wants; the string
    // comes in through the context.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4)) {
        engine::Log::Error("screenshot " + file.string() + ": cannot be encoded");
        return false;
    }
    std::FILE* out = std::fopen(file.c_str(), "wb");
    bool written =
        out && std::fwrite(png.data(), 1, png.size(), out) == png.size() && std::fflush(out) == 0;
    // Read at once, because closing the file may overwrite it.
    int cause = errno;
    // The file is closed even after a failed write, but the close gives the cause only when all
    // before it went well.
    if (out && std::fclose(out) != 0 && written) {
        written = false;
        cause = errno;
    }
    if (!written) {
        engine::Log::Error("screenshot " + file.string() + ": cannot be written (" +
                           std::strerror(cause) + ")");
        return false;
    }
    engine::Log::Info("screenshot saved to " + file.string());
    return true;
}

std::filesystem::path ScreenshotPath(const std::string& requested,
                                     const std::filesystem::path& dataFolder) {
    // "../shots/a.png" becomes "a.png"; a name ending in a slash has no file name and takes the
    // default.
    std::filesystem::path name = std::filesystem::path(requested).filename();
    if (name.empty() || name == "." || name == "..") name = "screenshot.png";
    if (name.string() != requested)
        engine::Log::Warning("screenshot \"" + requested + "\": saved as " + name.string() +
                             " in the data folder");
    return dataFolder / name;
}

}  // namespace render
