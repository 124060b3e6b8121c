/*
 * Builds the dancer's meshes from hand-written profiles of radius and height, spun round the y
 * axis by the mesh builder. The face, shoe, lower arm and skirt gather several parts into a single
 * mesh. The order of a profile's points decides which side faces out, so solid shapes run upwards.
 * DancerShapes makes the whole set on its first call and hands out the same set afterwards.
 */
#include "game/scenes/art/figure_shapes.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/graphics/primitive_mesh.h"
#include "game/scenes/art/mesh_builder.h"

using engine::Color;

namespace art {
namespace {

// Segments round: enough to look round at phone size, few enough for a software rasterizer.
constexpr int kRound = 10;
constexpr int kBodyRound = 16;
constexpr int kSkirtRound = 40;

std::shared_ptr<engine::Mesh> Turned(const char* name, const std::vector<ProfilePoint>& profile,
                                     int segments, glm::vec3 scale = {1, 1, 1}, float uRepeat = 1) {
    // The scale squashes the turned shape: 0.82 in z makes the round torso shallower than it is
    // wide.
    MeshBuilder b;
    b.Lathe(profile, segments, Place({0, 0, 0}, {0, 0, 0}, scale), {}, uRepeat);
    return b.Build(name);
}

// A limb hanging down from its bone: rounded at both ends, `radii` from top to bottom.
std::vector<ProfilePoint> Limb(float length, float top, float middle, float bottom) {
    // The length spans the two full radii, and the rounded ends reach 0.6 of a radius beyond it.
    // The upper arm, 0.27 long, runs from -0.135 - 0.019 = -0.154 up to 0.135 + 0.028 = 0.163.
    float half = length / 2;
    return {{0.0f, -half - bottom * 0.6f},
            {bottom * 0.7f, -half - bottom * 0.35f},
            {bottom, -half},
            {(middle + bottom) / 2, -half * 0.45f},
            {middle, 0},
            {(middle + top) / 2, half * 0.5f},
            {top, half},
            {top * 0.7f, half + top * 0.4f},
            {0.0f, half + top * 0.6f}};
}

// Bottom-up: the torso's outline round the spine bone (hips at -0.2, shoulders at 0.3).
std::vector<ProfilePoint> TorsoProfile(float grow) {
    std::vector<ProfilePoint> p{{0.0f, -0.245f},  {0.085f, -0.235f}, {0.125f, -0.19f},
                                {0.135f, -0.12f}, {0.118f, -0.04f},  {0.098f, 0.04f},
                                {0.108f, 0.13f},  {0.122f, 0.21f},   {0.13f, 0.28f},
                                {0.11f, 0.33f},   {0.06f, 0.365f},   {0.0f, 0.375f}};
    // Points on the axis stay at radius 0, otherwise a grown torso would open a hole at its top
    // and bottom. Heights do not grow.
    for (auto& point : p) point.radius += point.radius > 0 ? grow : 0;
    return p;
}

std::shared_ptr<engine::Mesh> Face() {
    MeshBuilder b;
    auto ball = engine::PrimitiveMesh::Sphere(1, 6, 4);
    Color eye = Hex("#3A2436"), cheek = Hex("#F59AB2"), mouth = Hex("#D64F72"),
          shine = Hex("#FFFFFF");
    for (float side : {-1.0f, 1.0f}) {
        b.Add(*ball, Place({side * 0.042f, 0.012f, 0.104f}, {0, 0, 0}, {0.019f, 0.025f, 0.01f}),
              eye);
        // The offset of 0.006 is not multiplied by side, so both eyes carry their highlight on the
        // same side, as under one light.
        b.Add(*ball,
              Place({side * 0.042f + 0.006f, 0.02f, 0.113f}, {0, 0, 0}, {0.006f, 0.006f, 0.003f}),
              shine);
        b.Add(*ball,
              Place({side * 0.07f, -0.03f, 0.088f}, {0, side * 35, 0}, {0.024f, 0.016f, 0.006f}),
              cheek);
        // Lashes: a thin dark arc over each eye.
        b.Add(*ball,
              Place({side * 0.045f, 0.04f, 0.1f}, {0, 0, side * -12}, {0.024f, 0.005f, 0.006f}),
              eye);
    }
    b.Add(*ball, Place({0, -0.052f, 0.108f}, {0, 0, 0}, {0.02f, 0.009f, 0.006f}), mouth);
    return b.Build("Face");
}

std::shared_ptr<engine::Mesh> Shoe() {
    // Down and forward from the ankle: en pointe when the leg stands straight.
    glm::vec3 tip = glm::normalize(glm::vec3(0, -0.55f, 0.83f));
    glm::vec3 x(1, 0, 0), z = glm::cross(x, tip);
    // The lathe's y axis becomes the tip direction, so the profile heights below are distances
    // from ankle to toe. Taking z as cross(x, tip) keeps the frame right-handed, so the shoe is
    // not mirrored.
    glm::mat4 along(glm::vec4(x, 0), glm::vec4(tip, 0), glm::vec4(z, 0), glm::vec4(0, 0, 0, 1));
    Color satin = Hex("#F7B9CB"), sole = Hex("#E48EA9"), ribbon = Hex("#FF8FB4");
    MeshBuilder b;
    b.Lathe({{0.0f, -0.02f, satin},
             {0.032f, -0.015f, satin},
             {0.04f, 0.03f, satin},
             {0.036f, 0.08f, satin},
             {0.024f, 0.115f, satin},
             {0.018f, 0.125f, sole},
             {0.0f, 0.127f, sole}},
            kRound, along);
    auto ring = engine::PrimitiveMesh::Torus(1, 0.12f, 10, 4);
    // The ribbons use the ankle's own axes instead of the tip's; the second is tilted by 25
    // degrees.
    b.Add(*ring, Place({0, 0.01f, 0}, {0, 0, 0}, {0.036f, 0.05f, 0.036f}), ribbon);
    b.Add(*ring, Place({0, 0.045f, 0}, {25, 0, 0}, {0.034f, 0.05f, 0.034f}), ribbon);
    return b.Build("PointeShoe");
}

// Two layers of tulle, each wavy at its hem; the underside a shade deeper.
std::shared_ptr<engine::Mesh> Skirt() {
    Color top = Color::white(), under = Hex("#E9D6E2"), hem = Hex("#FFF7FB");
    MeshBuilder b;
    auto layer = [&](float reach, float lift, float waves, float phase) {
        float w = 0.13f;
        // Out from the waist along the underside to the hem at index 4, then back over the top.
        // Going outwards faces down and coming back faces up, so the layer shows from both sides.
        std::vector<ProfilePoint> profile{{w, lift - 0.01f, under},
                                          {reach * 0.32f, lift - 0.04f, under},
                                          {reach * 0.68f, lift - 0.09f, under},
                                          {reach * 0.97f, lift - 0.14f, under},
                                          {reach, lift - 0.11f, hem},
                                          {reach * 0.94f, lift - 0.07f, top},
                                          {reach * 0.64f, lift - 0.02f, top},
                                          {reach * 0.3f, lift + 0.035f, top},
                                          {w, lift + 0.06f, top}};
        b.Lathe(
            profile, kSkirtRound, Place({0, 0, 0}),
            [=](float angle, int index, glm::vec2 point) {
                // The farther out, the deeper the ruffle.
                float out = (point.x - w) / (reach - w);
                // The wave count must be whole, or the ruffle would jump where the circle closes.
                float wave = std::sin(angle * waves + phase);
                // The lift grows with the square of out: nothing at the waist, 0.05 * 0.25 =
                // 0.0125 halfway and 0.05 at the hem.
                return glm::vec2(point.x * (1 + 0.045f * out * wave),
                                 point.y + 0.05f * out * out * wave + (index == 4 ? 0.0f : 0));
            },
            2);
    };
    layer(1.65f, 0, 14, 0);
    // Shorter, 0.06 higher and with another wave count and phase, so its ruffles do not line up
    // with those below.
    layer(1.22f, 0.06f, 11, 1.3f);
    return b.Build("Skirt");
}

FigureShapes Make() {
    FigureShapes s;
    s.torso = Turned("Torso", TorsoProfile(0), kBodyRound, {1, 1, 0.82f});
    std::vector<ProfilePoint> leotard = TorsoProfile(0.009f);
    // Hips to chest: drop the closed ends and the shoulders.
    leotard = {leotard.begin() + 1, leotard.begin() + 9};
    // The eight points kept run from y -0.235 to 0.28 and leave both ends open. With the same z
    // scale as the torso, the extra 0.009 of radius keeps the cloth outside the skin all round.
    s.leotard = Turned("Leotard", leotard, kBodyRound, {1, 1, 0.82f}, 4);
    s.neck = Turned("Neck", {{0.043f, -0.06f}, {0.038f, 0.04f}, {0.04f, 0.1f}}, kRound);
    s.head = Turned("Head",
                    {{0.0f, -0.118f},
                     {0.05f, -0.108f},
                     {0.088f, -0.07f},
                     {0.11f, -0.01f},
                     {0.114f, 0.04f},
                     {0.1f, 0.09f},
                     {0.065f, 0.122f},
                     {0.0f, 0.135f}},
                    kBodyRound);
    s.face = Face();
    s.upperArm = Turned("UpperArm", Limb(0.27f, 0.046f, 0.04f, 0.032f), kRound);
    MeshBuilder arm;
    arm.Add(*Turned("LowerArm", Limb(0.24f, 0.033f, 0.03f, 0.022f), kRound), Place({0, 0, 0}),
            Color::white());
    // The limb's rounded end stops at about -0.133, so a hand centred at -0.14 overlaps it and
    // leaves no gap at the wrist.
    arm.Add(*engine::PrimitiveMesh::Sphere(1, 8, 5),
            Place({0, -0.14f, 0.004f}, {0, 0, 0}, {0.026f, 0.038f, 0.016f}), Color::white());
    s.lowerArm = arm.Build("LowerArmAndHand");
    s.upperLeg = Turned("UpperLeg", Limb(0.44f, 0.07f, 0.058f, 0.044f), kRound);
    s.lowerLeg = Turned("LowerLeg",
                        {{0.0f, -0.25f},
                         {0.026f, -0.24f},
                         {0.028f, -0.2f},
                         {0.04f, -0.06f},
                         {0.05f, 0.07f},
                         {0.046f, 0.17f},
                         {0.044f, 0.235f},
                         {0.03f, 0.255f},
                         {0.0f, 0.265f}},
                        kRound);
    s.shoe = Shoe();
    s.skirt = Skirt();
    return s;
}

}  // namespace

// The meshes are shared by pointer, so a change to one shows on each figure that uses it.
const FigureShapes& DancerShapes() {
    static const FigureShapes shapes = Make();
    return shapes;
}

}  // namespace art
