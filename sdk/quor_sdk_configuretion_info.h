/*
 * Carries the settings as plain members with working defaults, and pairs each one with its text
 * name in Fields(); code that needs them loads the object under kResourcePath.
 */
#pragma once
// The layer's main settings asset: the analytics master switch, the mediation debugger and
// the logger's switch and colours.
#include <tuple>

#include "engine/graphics/color.h"
#include "engine/resources/field_table.h"

namespace QuorSdk {

struct QuorSdkConfiguretionInfo {
    static constexpr const char* kResourcePath = "QuorSdkConfiguretionInfo";

    bool logAnalyticsEvent = true;
    bool maxMediationDebugger = false;
    bool showQuorSdkLogInConsole = true;
    engine::Color infoLogColor{0, 1, 1, 1};
    // The logger's converter turns this into #FFEB04: 0.92156863 * 255 is 235, or EB, and
    // 0.015686275 * 255 is 4, padded to 04.
    engine::Color warningLogColor{1, 0.92156863f, 0.015686275f, 1};
    engine::Color errorLogColor{1, 0, 0, 1};

    // A member without an entry here is invisible to code that walks the table.
    static constexpr auto Fields() {
        using C = QuorSdkConfiguretionInfo;
        return std::tuple{engine::Field{"logAnalyticsEvent", &C::logAnalyticsEvent},
                          engine::Field{"maxMediationDebugger", &C::maxMediationDebugger},
                          engine::Field{"showQuorSdkLogInConsole", &C::showQuorSdkLogInConsole},
                          engine::Field{"infoLogColor", &C::infoLogColor},
                          engine::Field{"warningLogColor", &C::warningLogColor},
                          engine::Field{"errorLogColor", &C::errorLogColor}};
    }
};

}  // namespace QuorSdk
