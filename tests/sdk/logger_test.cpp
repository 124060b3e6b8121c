/*
 * Checks the SDK logger at two levels: its static helpers that turn numbers and colours into hex
 * text, and the finished lines it writes to the engine log. The helpers run from value tables and
 * need no configuration. The line tests share a fixture that points the logger's static
 * configuration pointer at its own object and captures the engine log, so a test changes that
 * object, logs, then reads the captured lines.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/log.h"
#include "sdk/quor_sdk_logger.h"

namespace QuorSdk::test {
namespace {

using engine::Color;
using engine::LogLevel;

struct HexCase {
    float value;
    const char* digits;
};

class HexValueTest : public ::testing::TestWithParam<HexCase> {};

// The fraction is dropped, not rounded: 127.5 becomes 127, which is 7F, and 15.99 still gives F.
// Zero gives one digit, while negative, infinite and NaN inputs give an empty string.
TEST_P(HexValueTest, GivesUpperCaseDigitsWithFractionsTruncated) {
    EXPECT_EQ(QuorSdkLogger::GetHexValue(GetParam().value), GetParam().digits);
}

INSTANTIATE_TEST_SUITE_P(Values, HexValueTest,
                         ::testing::Values(HexCase{0, "0"}, HexCase{4, "4"}, HexCase{15, "F"},
                                           HexCase{16, "10"}, HexCase{235, "EB"},
                                           HexCase{255, "FF"}, HexCase{127.5f, "7F"},
                                           HexCase{382.5f, "17E"}, HexCase{4096, "1000"},
                                           HexCase{15.99f, "F"}, HexCase{-3, ""},
                                           HexCase{std::numeric_limits<float>::infinity(), ""},
                                           HexCase{std::numeric_limits<float>::quiet_NaN(), ""}));

struct ColorCase {
    Color color;
    const char* hex;
};

class HexColorTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(HexColorTest, WritesEachChannelWithAtLeastTwoDigits) {
    EXPECT_EQ(QuorSdkLogger::GetHexColorFromRGBColor(GetParam().color), GetParam().hex);
}

// Channels are scaled by 255 and then truncated: 0.92156863 gives 235, EB, and 0.015686275 gives
// 4, padded to 04. Nothing is clamped, so 1.5 gives 382, 17E, and the text grows by a digit. Alpha
// never reaches the text.
INSTANTIATE_TEST_SUITE_P(Colors, HexColorTest,
                         ::testing::Values(ColorCase{{0, 1, 1, 1}, "#00FFFF"},
                                           ColorCase{{1, 0.92156863f, 0.015686275f, 1}, "#FFEB04"},
                                           ColorCase{{1, 0, 0, 1}, "#FF0000"},
                                           ColorCase{{0.5f, 0, 0, 0}, "#7F0000"},
                                           ColorCase{{1.5f, 0, 0, 1}, "#17E0000"},
                                           // A negative channel keeps only the padding zero.
                                           ColorCase{{-0.2f, 1, 1, 1}, "#0FFFF"}));

struct DigitCase {
    int value;
    const char* digit;
};

class HexDigitTest : public ::testing::TestWithParam<DigitCase> {};

TEST_P(HexDigitTest, MapsOneValue) {
    EXPECT_EQ(QuorSdkLogger::DecimalToHexNumeric(GetParam().value), GetParam().digit);
}

// Only 0 to 15 map to a hex digit. Outside that range the result is the decimal text, as for 16
// and -7, except that -1 gives a dot.
INSTANTIATE_TEST_SUITE_P(Digits, HexDigitTest,
                         ::testing::Values(DigitCase{0, "0"}, DigitCase{9, "9"}, DigitCase{10, "A"},
                                           DigitCase{15, "F"}, DigitCase{-1, "."},
                                           DigitCase{16, "16"}, DigitCase{-7, "-7"}));

class LoggerTest : public ::testing::Test {
  protected:
    // The pointer is static and outlives each test, so TearDown must clear it before config is
    // destroyed.
    void SetUp() override { QuorSdkLogger::_quorSdkConfiguretionInfo = &config; }
    void TearDown() override { QuorSdkLogger::_quorSdkConfiguretionInfo = nullptr; }

    QuorSdkConfiguretionInfo config;
    engine::LogCapture log;
};

TEST_F(LoggerTest, EachLevelWritesTaggedLineInItsDefaultColour) {
    QuorSdkLogger::Log("hello");
    QuorSdkLogger::LogWarning("careful");
    QuorSdkLogger::LogError("broken");
    // Fatal on purpose, because the indexing below needs three lines to exist.
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Info);
    EXPECT_EQ(log.lines()[0].text, "<color=#00FFFF>[QuorSdk]: hello</color>");
    EXPECT_EQ(log.lines()[1].level, LogLevel::Warning);
    EXPECT_EQ(log.lines()[1].text, "<color=#FFEB04>[QuorSdk]: careful</color>");
    EXPECT_EQ(log.lines()[2].level, LogLevel::Error);
    EXPECT_EQ(log.lines()[2].text, "<color=#FF0000>[QuorSdk]: broken</color>");
}

TEST_F(LoggerTest, ColoursComeFromTheConfiguration) {
    // Half red truncates to 7F, so the tag becomes #7F00FF.
    config.infoLogColor = {0.5f, 0, 1, 1};
    QuorSdkLogger::Log("x");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "<color=#7F00FF>[QuorSdk]: x</color>");
}

TEST_F(LoggerTest, AbsentMessageGivesTheTagAlone) {
    // The cast passes a typed null C string; the tag keeps its trailing space.
    QuorSdkLogger::Log(static_cast<const char*>(nullptr));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "<color=#00FFFF>[QuorSdk]: </color>");
}

TEST_F(LoggerTest, SwitchedOffWritesNothingErrorsIncluded) {
    config.showQuorSdkLogInConsole = false;
    QuorSdkLogger::Log("a");
    QuorSdkLogger::LogWarning("b");
    QuorSdkLogger::LogError("c");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(LoggerTest, WritesNothingBeforeTheConfigurationIsLoaded) {
    // Undoes SetUp, so the logger has to test the pointer before reading the on/off switch from
    // it.
    QuorSdkLogger::_quorSdkConfiguretionInfo = nullptr;
    QuorSdkLogger::LogError("early");
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace QuorSdk::test
