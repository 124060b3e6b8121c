/*
 * Turns messages into tagged, coloured console lines. The three public log calls differ only in
 * the level they hand to Write, which checks the settings that OnGameStart stored, picks the
 * colour for the level and sends Format's text to the engine log. Format gets the colour text from
 * GetHexColorFromRGBColor, which builds each channel through GetHexValue and DecimalToHexNumeric.
 */
#include "sdk/quor_sdk_logger.h"

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace QuorSdk {
namespace {

void Write(engine::LogLevel level, std::string_view message) {
    const QuorSdkConfiguretionInfo* config = QuorSdkLogger::_quorSdkConfiguretionInfo;
    // Until OnGameStart has run the pointer is null, and messages of every level, errors included,
    // are dropped.
    if (!config || !config->showQuorSdkLogInConsole) return;
    const engine::Color& color = level == engine::LogLevel::Info      ? config->infoLogColor
                                 : level == engine::LogLevel::Warning ? config->warningLogColor
                                                                      : config->errorLogColor;
    engine::Log::Write(level, QuorSdkLogger::Format(color, message));
}

}  // namespace

const QuorSdkConfiguretionInfo* QuorSdkLogger::_quorSdkConfiguretionInfo = nullptr;

void QuorSdkLogger::OnGameStart() {
    _quorSdkConfiguretionInfo =
        &engine::Resources::Load<QuorSdkConfiguretionInfo>(QuorSdkConfiguretionInfo::kResourcePath);
}

void QuorSdkLogger::Log(std::string_view message) {
    Write(engine::LogLevel::Info, message);
}
void QuorSdkLogger::LogWarning(std::string_view message) {
    Write(engine::LogLevel::Warning, message);
}
void QuorSdkLogger::LogError(std::string_view message) {
    Write(engine::LogLevel::Error, message);
}

std::string QuorSdkLogger::Format(const engine::Color& color, std::string_view message) {
    std::string line = "<color=";
    line += GetHexColorFromRGBColor(color);
    line += ">";
    line += kTag;
    line += message;
    line += "</color>";
    return line;
}

std::string QuorSdkLogger::GetHexColorFromRGBColor(const engine::Color& color) {
    std::string hex = "#";
    // Alpha is left out, so channels between 0 and 1 give six digits in all.
    for (float channel : {color.r, color.g, color.b}) {
        float product = channel * 255.0f;
        // GetHexValue gives a single digit below 16, so a zero is put in front: a channel of 0
        // becomes 00.
        if (product < 16) hex += "0";
        hex += GetHexValue(product);
    }
    return hex;
}

std::string QuorSdkLogger::GetHexValue(float value, bool /*considerDecimalPoint*/) {
    if (value == 0) return "0";
    // An infinite value would never shrink below 16 and the loop would not end.
    if (!std::isfinite(value)) return "";
    std::vector<float> stack;
    // Pushes the lowest digit first; the second loop pops from the end, so the highest comes out
    // first. For 235 it pushes 11, goes on with 14.6875, pushes 14 and stops, which reads EB.
    while (value > 0) {
        if (value < 16) {
            stack.push_back(std::trunc(std::fmod(value, 16.0f)));
            break;
        }
        stack.push_back(std::fmod(value, 16.0f));
        value = value * 0.0625f;
    }
    std::string digits;
    while (!stack.empty()) {
        digits += DecimalToHexNumeric(static_cast<int>(std::trunc(stack.back())));
        stack.pop_back();
    }
    return digits;
}

std::string QuorSdkLogger::DecimalToHexNumeric(int value) {
    switch (value) {
        case 10:
            return "A";
        case 11:
            return "B";
        case 12:
            return "C";
        case 13:
            return "D";
        case 14:
            return "E";
        case 15:
            return "F";
        case -1:
            return ".";
        default:
            return std::to_string(value);
    }
}

}  // namespace QuorSdk
