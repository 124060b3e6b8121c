/*
 * Builds a small content tree on disk and checks the JSON fingerprint taken of it, and the text
 * that describes how two fingerprints differ. The constructor writes four files and the destructor
 * removes the tree, so each test may change it freely.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/resources/content_fingerprint.h"

namespace engine {
namespace {

class ContentFingerprintTest : public ::testing::Test {
  protected:
    ContentFingerprintTest()
        : root_(std::filesystem::temp_directory_path() /
                ("pirouette-fingerprint-" + std::to_string(::getpid()))) {
        Write("levels/level_01.json", "{\"a\": 1}");
        Write("levels/level_02.json", "{\"a\": 2}");
        Write("resources/Game/Settings.json", "{}");
        Write("resources/README.md", "notes");
    }
    ~ContentFingerprintTest() override { std::filesystem::remove_all(root_); }
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << text;
    }
    std::filesystem::path root_;
};

TEST_F(ContentFingerprintTest, NamesEveryContentFileButTheNotes) {
    nlohmann::json print = ContentFingerprint(root_);
    // Four files are written and three are listed: README.md is left out.
    ASSERT_EQ(print.size(), 3u) << print.dump();
    EXPECT_TRUE(print.contains("levels/level_01.json"));
    EXPECT_TRUE(print.contains("resources/Game/Settings.json"));
    EXPECT_NE(print["levels/level_01.json"], print["levels/level_02.json"]);
    EXPECT_EQ(print, ContentFingerprint(root_));
    EXPECT_EQ(DescribeContentChange(print, ContentFingerprint(root_)), "");
}

TEST_F(ContentFingerprintTest, NamesWhatChangedWasAddedOrRemoved) {
    nlohmann::json recorded = ContentFingerprint(root_);
    // The new text is as long as the old one, so the size alone would not reveal this change.
    Write("levels/level_02.json", "{\"a\": 3}");
    Write("levels/level_03.json", "{}");
    std::filesystem::remove(root_ / "resources/Game/Settings.json");
    EXPECT_EQ(DescribeContentChange(recorded, ContentFingerprint(root_)),
              "level files differ: levels/level_02.json changed, levels/level_03.json added; "
              "settings differ: resources/Game/Settings.json removed");
}

}  // namespace
}  // namespace engine
