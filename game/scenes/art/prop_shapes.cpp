/*
 * Assembles the coin, saw blade, gate badges and hazard rails out of lathe turns, primitives,
 * triangles and quads, each call returning a new mesh. Corner order decides which way a face
 * looks, so details shown on both sides are made twice with the order reversed. Flat details laid
 * over another face sit slightly in front of it, so that depth testing can tell them apart.
 */
#include "game/scenes/art/prop_shapes.h"

#include <cmath>
#include <vector>

#include "engine/graphics/primitive_mesh.h"
#include "game/scenes/art/mesh_builder.h"

using engine::Color;

namespace art {
namespace {

constexpr float kTurn = 6.2831853f;

// A quad in the xy plane given counter-clockwise as seen from +z, at depth z, facing -z.
void FacingBack(MeshBuilder& b, glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, float z,
                Color color) {
    // Swapping the second and fourth corners turns the winding over, which points the normal to
    // -z.
    b.Quad({p0, z}, {p3, z}, {p2, z}, {p1, z}, color);
}

// A bar from `from` to `to`, `width` wide, facing -z.
void Bar(MeshBuilder& b, glm::vec2 from, glm::vec2 to, float width, float z, Color color) {
    // The two points must differ, as a bar without length has no direction. They mark the middle
    // of its square ends.
    glm::vec2 along = glm::normalize(to - from);
    glm::vec2 side(-along.y * width / 2, along.x * width / 2);
    FacingBack(b, from - side, to - side, to + side, from + side, z, color);
}

}  // namespace

std::shared_ptr<engine::Mesh> CoinMesh() {
    Color face = Hex("#FFC83D"), rim = Hex("#EFA400"), edge = Hex("#FFE27A"), star = Hex("#FFF0A8");
    MeshBuilder b;
    // About y, then stood up: the lathe's y becomes the coin's facing axis z.
    glm::mat4 standUp = Place({0, 0, 0}, {90, 0, 0});
    b.Lathe({{0.0f, -0.032f, face},
             {0.3f, -0.032f, face},
             {0.33f, -0.05f, rim},
             {0.4f, -0.046f, rim},
             {0.42f, 0.0f, edge},
             {0.4f, 0.046f, rim},
             {0.33f, 0.05f, rim},
             {0.3f, 0.032f, face},
             {0.0f, 0.032f, face}},
            28, standUp);
    // A star raised on each face.
    for (float side : {-1.0f, 1.0f}) {
        // At 0.04 the star floats 0.008 above the face at 0.032 and stays under the rim's crest at
        // 0.05.
        glm::vec3 middle(0, 0, side * 0.04f);
        for (int i = 0; i < 10; ++i) {
            auto point = [&](int k) {
                // Even k gives a tip at 0.2, odd k a notch at 0.085; the quarter turn puts the
                // first tip straight up. Point 10 falls on point 0, closing the star.
                float angle = kTurn * static_cast<float>(k) / 10 + kTurn / 4;
                float r = k % 2 == 0 ? 0.2f : 0.085f;
                return glm::vec3(std::cos(angle) * r, std::sin(angle) * r, side * 0.04f);
            };
            if (side > 0)
                b.Triangle(middle, point(i), point(i + 1), star);
            else
                b.Triangle(middle, point(i + 1), point(i), star);
        }
    }
    return b.Build("Coin");
}

std::shared_ptr<engine::Mesh> SawBladeMesh(int teeth, float radius, float thickness) {
    Color steel = Hex("#D5DCE6"), tooth = Hex("#F4F7FB"), hub = Hex("#E53950"),
          bolt = Hex("#5B6270");
    MeshBuilder b;
    float half = thickness / 2;
    // Raked teeth: each rises slowly to its tip and drops straight back.
    int rim = teeth * 2;
    auto ring = [&](int i) {
        float step = kTurn / static_cast<float>(teeth);
        int t = i / 2;
        // Even i is a root at 0.8 of the radius, odd i a tip 0.82 of a step further on. With 8
        // teeth a step is 45 degrees: root at 0, tip at 36.9, next root at 45.
        float angle = step * static_cast<float>(t) + (i % 2 == 0 ? 0 : step * 0.82f);
        float r = i % 2 == 0 ? radius * 0.8f : radius;
        return glm::vec2(std::cos(angle) * r, std::sin(angle) * r);
    };
    for (float side : {1.0f, -1.0f}) {
        glm::vec3 middle(0, 0, side * half);
        for (int i = 0; i < rim; ++i) {
            glm::vec3 p(ring(i), side * half), q(ring((i + 1) % rim), side * half);
            Color c = i % 2 == 0 ? steel : tooth;
            if (side > 0)
                b.Triangle(middle, p, q, c);
            else
                b.Triangle(middle, q, p, c);
        }
    }
    for (int i = 0; i < rim; ++i) {
        glm::vec2 p = ring(i), q = ring((i + 1) % rim);
        // The outline runs counter-clockwise seen from +z, which makes these edge walls face
        // outwards.
        b.Quad({p, -half}, {q, -half}, {q, half}, {p, half}, steel);
    }
    // The hub and its bolt, proud of both faces.
    auto disc = engine::PrimitiveMesh::Cylinder(1, 1, 20);
    // The scale acts before the turn, so its y value becomes the depth along z. The bolt's larger
    // factor makes it stand out of the hub.
    b.Add(*disc, Place({0, 0, 0}, {90, 0, 0}, {radius * 0.3f, thickness * 2.2f, radius * 0.3f}),
          hub);
    b.Add(*disc, Place({0, 0, 0}, {90, 0, 0}, {radius * 0.1f, thickness * 3, radius * 0.1f}), bolt);
    return b.Build("SawBlade");
}

std::shared_ptr<engine::Mesh> GateBadgeMesh(bool grow, float radius, Color ink) {
    MeshBuilder b;
    Color white = Color::white();
    float z = -0.04f;
    // The badge: a white disc with a coloured ring inside its edge.
    constexpr int kRim = 32;
    auto at = [&](int i, float r) {
        float angle = kTurn * static_cast<float>(i) / kRim;
        return glm::vec2(std::cos(angle) * r, std::sin(angle) * r);
    };
    for (int i = 0; i < kRim; ++i) {
        FacingBack(b, at(i, radius), at(i + 1, radius), at(i + 1, radius * 0.86f),
                   at(i, radius * 0.86f), z, white);
        FacingBack(b, at(i, radius * 0.86f), at(i + 1, radius * 0.86f), at(i + 1, radius * 0.74f),
                   at(i, radius * 0.74f), z - 0.002f, ink);
        b.Triangle({0, 0, z}, {at(i + 1, radius * 0.74f), z}, {at(i, radius * 0.74f), z}, white);
    }
    // The sign.
    float arm = radius * 0.52f, thick = radius * 0.24f, front = z - 0.01f;
    Bar(b, {-arm, 0}, {arm, 0}, thick, front, ink);
    if (grow) Bar(b, {0, -arm}, {0, arm}, thick, front, ink);
    // Two chevrons under the badge.
    for (int k = 0; k < 2; ++k) {
        float y = -radius * 1.35f - static_cast<float>(k) * radius * 0.42f;
        // A negative tip turns the chevron over. For a grow badge of radius 0.5, the first chevron
        // has its ends at y -0.785 and its point at -0.565.
        float tip = grow ? radius * 0.22f : -radius * 0.22f;
        Bar(b, {-radius * 0.42f, y - tip}, {0, y + tip}, radius * 0.16f, z, white);
        Bar(b, {0, y + tip}, {radius * 0.42f, y - tip}, radius * 0.16f, z, white);
    }
    return b.Build(grow ? "GrowBadge" : "ShrinkBadge");
}

std::shared_ptr<engine::Mesh> HazardRailMesh(float length, float depth) {
    Color yellow = Hex("#FFD23F"), black = Hex("#2B2733");
    MeshBuilder b;
    // Stripes are stretched to fill the length: 2 units give 6 stripes of 0.333 each, and a very
    // short rail still gets both colours.
    int stripes = std::max(2, static_cast<int>(length / 0.3f));
    float step = length / static_cast<float>(stripes), d = depth / 2;
    for (int i = 0; i < stripes; ++i) {
        float x0 = -length / 2 + step * static_cast<float>(i), x1 = x0 + step;
        Color c = i % 2 == 0 ? yellow : black;
        b.Quad({x0, 0, -d}, {x0, 0, d}, {x1, 0, d}, {x1, 0, -d}, c);
        // A lip hanging 0.04 down along the -z edge.
        b.Quad({x0, -0.04f, -d}, {x0, 0, -d}, {x1, 0, -d}, {x1, -0.04f, -d}, c);
    }
    return b.Build("HazardRail");
}

}  // namespace art
