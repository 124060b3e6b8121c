#pragma once
// Plain records of the framework.
#include <array>

namespace KOVA {

// A level and experience before (_i) and after (_f) a gain.
struct XPLevelUpData {
    XPLevelUpData(int i_lvl, float i_xp, float i_xpmax)
        : lvl_i(i_lvl), xp_i(i_xp), xp_i_max(i_xpmax) {}
    int lvl_i;
    float xp_i;
    float xp_i_max;
    int lvl_f = 0;
    float xp_f = 0;
    float xp_f_max = 0;
};

struct GameDataInt {
    explicit GameDataInt(int v) : value(v) {}
    int value;
};

struct LevelData {
    std::array<int, 4> humanBarLevels{0, 3, 5, 8};
};

// Settings of the content tools; the game reads its switches as off.
struct QuickSettings {
    bool _decorationSharedMaterial = false;
    bool _paintModeEnabled = false;
    bool enableSampleInMain = false;
    bool showEjectLog = false;
    bool drawDebugRays = false;

    static constexpr bool editorPaintMode() { return false; }
    static constexpr bool decorationSharedMaterial() { return false; }
    static constexpr bool enableSampleInMainView() { return false; }
};

class UtilityTools {};

}  // namespace KOVA
