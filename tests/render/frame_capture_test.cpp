/*
 * Checks the path from raw pixels to a saved picture: turning rows over, writing a PNG and
 * choosing a file name inside the data folder. Failures must come back as false, with the path in
 * the error log where a write was tried.
 */
#include "render/frame_capture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"

namespace render::test {
namespace {

TEST(FrameCaptureTest, FlipRowsTurnsTheImageUpsideDown) {
    // Three rows of one pixel: 1, 2, 3 from the bottom.
    std::vector<std::uint8_t> rgba = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    // A row here is 1 pixel of 4 bytes. With three rows the outer two swap and the middle one
    // stays.
    FlipRows(rgba, 1, 3);
    EXPECT_EQ(rgba, (std::vector<std::uint8_t>{3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1}));
}

TEST(FrameCaptureTest, SavesAPng) {
    auto file = std::filesystem::temp_directory_path() /
                ("render_test_capture-" + std::to_string(::getpid())) / "shot.png";
    // The folder is removed first, so SavePng has to create it before writing.
    std::filesystem::remove_all(file.parent_path());
    Image8 image{2, 2, std::vector<std::uint8_t>(16, 200)};
    engine::LogCapture log;
    ASSERT_TRUE(SavePng(file, image));
    std::ifstream in(file, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    // A PNG file starts with a non-ASCII byte followed by the letters PNG, hence the offset of 1.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    std::filesystem::remove_all(file.parent_path());
}

TEST(FrameCaptureTest, AFileThatCannotBeWrittenIsReported) {
    engine::LogCapture log;
    Image8 image{1, 1, std::vector<std::uint8_t>(4, 0)};
    EXPECT_FALSE(SavePng("/proc/no/such/place/shot.png", image));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "/proc/no/such/place/shot.png"));
    // An image without pixels is refused as well.
    EXPECT_FALSE(SavePng("/tmp/empty.png", Image8{}));
}

TEST(FrameCaptureTest, AFullDiskIsReportedNotSaved) {
    engine::LogCapture log;
    Image8 image{64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 7)};
    // On Linux this device opens normally but fails writes with a disk-full error, so checking
    // just the opening of the file would miss it.
    EXPECT_FALSE(SavePng("/dev/full", image));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "/dev/full"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "saved"));
}

struct ShotCase {
    const char* requested;
    const char* saved;  // under the data folder
};

class ScreenshotPathTest : public ::testing::TestWithParam<ShotCase> {};

// The folders in the request are dropped and the last name is kept: "../../etc/shot.png" becomes
// "/data/shot.png". Requests without a usable name, such as "sub/", ".." or an empty one, fall
// back to "screenshot.png".
TEST_P(ScreenshotPathTest, StaysInTheDataFolder) {
    engine::LogCapture log;
    EXPECT_EQ(ScreenshotPath(GetParam().requested, "/data"),
              std::filesystem::path("/data") / GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenshotPathTest,
                         ::testing::Values(ShotCase{"Screenshot0.png", "Screenshot0.png"},
                                           ShotCase{"../../etc/shot.png", "shot.png"},
                                           ShotCase{"/etc/passwd", "passwd"},
                                           ShotCase{"sub/", "screenshot.png"},
                                           ShotCase{"..", "screenshot.png"},
                                           ShotCase{"", "screenshot.png"}));

}  // namespace
}  // namespace render::test
