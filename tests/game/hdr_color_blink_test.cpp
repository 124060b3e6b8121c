// Glows: a triangle wave from the high colour at each period's start to the low colour at
// its middle, on each renderer's own material.
#include "game/run/hdr_color_blink.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "track_fixture.h"

namespace track_test {
namespace {

using engine::Color;

// Compares red, green and blue to within 1e-4; alpha is left out of the check.
void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
}

class HDRColorBlinkTest : public TrackTest {};

TEST_F(HDRColorBlinkTest, HighAtEachPeriodStartLowAtItsMiddle) {
    auto shared = std::make_shared<engine::Material>("Shared");
    engine::GameObject& a = Make("A");
    auto& first = a.AddComponent<engine::MeshRenderer>(shared);
    engine::GameObject& b = Make("B");
    auto& second = b.AddComponent<engine::MeshRenderer>(shared);
    auto& blink = Make("Blink").AddComponent<HDRColorBlink>();
    blink.renderers = {&first, &second};
    blink.highColor = {4, 2, 0, 1};
    blink.lowColor = {0, 0, 1, 1};
    EXPECT_FLOAT_EQ(blink.period, 2);

    // A frame of zero length lets the component run with its fields set while the clock still
    // reads 0, so the first sample falls on a period's start.
    world.Frame(0);
    struct Sample {
        float time;
        Color expected;
    };
    // The samples must rise in time, because the loop below can only step the world forward. With
    // a period of 2, time 0.5 is halfway from high to low, so red is 2 of 4, green 1 of 2 and blue
    // 0.5 of 1; time 1 is the low point and time 2 the high one again.
    for (Sample s : {Sample{0, {4, 2, 0, 1}}, Sample{0.5f, {2, 1, 0.5f, 1}},
                     Sample{1, {0, 0, 1, 1}}, Sample{2, {4, 2, 0, 1}}, Sample{3, {0, 0, 1, 1}},
                     Sample{4, {4, 2, 0, 1}}, Sample{5, {0, 0, 1, 1}}}) {
        while (engine::Time::time() < s.time - 1e-4f) world.Frame(0.25);
        SCOPED_TRACE(s.time);
        ExpectColor(first.sharedMaterial()->GetColor(engine::Material::kEmissionColor), s.expected);
        ExpectColor(second.sharedMaterial()->GetColor(engine::Material::kEmissionColor),
                    s.expected);
    }
    // Both renderers were handed the same material, so the glow must not be written to it: its
    // emission stays black.
    EXPECT_NE(first.sharedMaterial(), shared) << "each renderer glows on its own copy";
    ExpectColor(shared->GetColor(engine::Material::kEmissionColor), Color::black());
}

TEST_F(HDRColorBlinkTest, PeriodThatIsNotPositiveGlowsSteadilyAndSaysSoOnce) {
    engine::GameObject& object = Make("A");
    auto& renderer =
        object.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Material>());
    auto& blink = object.AddComponent<HDRColorBlink>();
    blink.renderers = {&renderer};
    blink.highColor = {3, 3, 3, 1};
    blink.period = 0;
    // Twenty frames give a warning that is repeated per frame the chance to show up; the count
    // below must still be 1.
    for (int i = 0; i < 20; ++i) world.Frame(0.1);
    ExpectColor(renderer.sharedMaterial()->GetColor(engine::Material::kEmissionColor),
                {3, 3, 3, 1});
    int warnings = 0;
    for (const auto& line : log.lines())
        warnings += line.text.find("not positive") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace track_test
