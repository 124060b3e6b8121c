#include "render/texel_scale.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace render::test {
namespace {

// A 90 degree camera at the origin looking down -z onto a 1000 x 1000 screen: at a distance
// of 5 the view is 10 units across, 100 pixels a unit.
ScreenMapping Camera() {
    glm::mat4 projection = glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 100.0f);
    return {projection, {1000, 1000}};
}

struct ScaleCase {
    const char* name;
    glm::vec3 origin, across, up;
    glm::vec2 texels;
    bool magnified;
};

const ScaleCase kCases[] = {
    // One unit square facing the camera at 5: 100 pixels each way.
    {"FacingWithFewerTexels", {0, 0, -5}, {1, 0, 0}, {0, 1, 0}, {64, 64}, true},
    {"FacingWithMoreTexels", {0, 0, -5}, {1, 0, 0}, {0, 1, 0}, {256, 256}, false},
    // Wide enough one way, squeezed the other.
    {"SqueezedOneWay", {0, 0, -5}, {1, 0, 0}, {0, 0.1f, 0}, {64, 64}, false},
    // A floor seen at a slant shrinks along its depth: its far side is read smaller.
    {"FloorFarSideShrunk", {-5, -1, -2}, {10, 0, 0}, {0, 0, -20}, {64, 64}, false},
    {"FloorNearAndShort", {0, -1, -2}, {1, 0, 0}, {0, 0, -0.5f}, {16, 16}, true},
    {"BehindTheEye", {0, 0, 5}, {1, 0, 0}, {0, 1, 0}, {1, 1}, false},
};

class TexelScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(TexelScaleTest, IsMagnifiedOnlyWhereEveryPartShowsEachTexelOnAPixelOrMore) {
    const ScaleCase& c = GetParam();
    EXPECT_EQ(DrawnMagnified(c.origin, c.across, c.up, c.texels, Camera()), c.magnified);
}

INSTANTIATE_TEST_SUITE_P(Quads, TexelScaleTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace render::test
