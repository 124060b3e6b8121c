/*
 * Drops a vertical ray from each shadow caster onto the scene's meshes and turns the nearest
 * crossing into a disc to draw. Meshes are first sifted by layer and bounding sphere, and only the
 * rest have their triangles tested, in their own local space. The winning normal is then brought
 * back to world space, and size and opacity follow from how far the ground lies below the caster.
 * A caster with no ground in reach, or faded to nothing, gives no entry, so the result can be
 * shorter than the caster list.
 */
#include "render/shadow_placement.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <optional>

#include "render/frustum.h"

namespace render {
namespace {

struct Hit {
    float t;
    glm::vec3 localNormal;
};

// Möller-Trumbore, both faces; t along `direction` (not normalised).
std::optional<float> RayTriangle(const glm::vec3& origin, const glm::vec3& direction,
                                 const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    glm::vec3 ab = b - a, ac = c - a;
    glm::vec3 p = glm::cross(direction, ac);
    float det = glm::dot(ab, p);
    // A determinant near zero means the ray runs along the triangle's plane or the triangle has no
    // area; dividing by it would give a useless t.
    if (std::abs(det) < 1e-12f) return std::nullopt;
    float inv = 1 / det;
    glm::vec3 s = origin - a;
    float u = glm::dot(s, p) * inv;
    if (u < 0 || u > 1) return std::nullopt;
    glm::vec3 q = glm::cross(s, ab);
    float v = glm::dot(direction, q) * inv;
    if (v < 0 || u + v > 1) return std::nullopt;
    return glm::dot(ac, q) * inv;
}

// The nearest crossing of the mesh within [0, reach] along the placed ray.
std::optional<Hit> FirstCrossing(const MeshDraw& draw, const glm::vec3& origin,
                                 const glm::vec3& direction, float reach) {
    glm::mat4 toLocal = glm::inverse(draw.model);
    glm::vec3 o = glm::vec3(toLocal * glm::vec4(origin, 1));
    // The direction has w = 0 to ignore translation and is left unnormalised, so t keeps its world
    // length: a model scaled by 2 halves both `o` and `d`, and t stays the same.
    glm::vec3 d = glm::vec3(toLocal * glm::vec4(direction, 0));
    const auto& v = draw.mesh->vertices();
    const auto& t = draw.mesh->triangles();
    std::optional<Hit> best;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const glm::vec3 &a = v[static_cast<std::size_t>(t[i])],
                        &b = v[static_cast<std::size_t>(t[i + 1])],
                        &c = v[static_cast<std::size_t>(t[i + 2])];
        auto along = RayTriangle(o, d, a, b, c);
        if (!along || *along < 0 || *along > reach || (best && best->t <= *along)) continue;
        best = Hit{*along, glm::cross(b - a, c - a)};
    }
    return best;
}

}  // namespace

std::vector<ShadowDraw> PlaceShadows(const SceneDrawList& scene) {
    std::vector<ShadowDraw> out;
    const glm::vec3 down(0, -1, 0);
    for (const ShadowCasterDraw& caster : scene.shadowCasters) {
        // Starting above the caster still finds ground slightly higher than its position. With
        // reachAbove 0.5 and maxDrop 3 the ray is 3.5 long.
        glm::vec3 origin = caster.position + glm::vec3(0, caster.reachAbove, 0);
        float reach = caster.reachAbove + caster.maxDrop;
        std::optional<float> bestT;
        glm::vec3 normal(0, 1, 0);
        for (const MeshDraw& draw : scene.meshes) {
            // The range check comes first because shifting by a negative or too large count is
            // undefined.
            if (draw.layer < 0 || draw.layer > 31 || !((caster.layerMask >> draw.layer) & 1))
                continue;
            Sphere sphere = PlacedSphere(draw.mesh->bounds(), draw.model);
            glm::vec2 across(sphere.center.x - origin.x, sphere.center.z - origin.z);
            // Skips a sphere the vertical line misses sideways, or one wholly above the start or
            // below the end of the ray.
            if (glm::dot(across, across) > sphere.radius * sphere.radius ||
                sphere.center.y - sphere.radius > origin.y ||
                sphere.center.y + sphere.radius < origin.y - reach)
                continue;
            auto hit = FirstCrossing(draw, origin, down, reach);
            if (!hit || (bestT && *bestT <= hit->t)) continue;
            bestT = hit->t;
            // The inverse transpose keeps normals perpendicular to the surface under uneven
            // scaling.
            glm::mat3 toWorld = glm::transpose(glm::inverse(glm::mat3(draw.model)));
            normal = toWorld * hit->localNormal;
        }
        if (!bestT) continue;
        float length = glm::length(normal);
        normal = length > 0 ? normal / length : glm::vec3(0, 1, 0);
        // Both faces of a triangle count as hits, so the normal may point down and is turned
        // upwards.
        if (normal.y < 0) normal = -normal;
        // Ground above the caster counts as no drop. With maxDrop 2, a drop of 0.5 gives fade
        // 0.75: the radius grows by 1.1 and the opacity shrinks to 0.75 of its value.
        float drop = std::max(*bestT - caster.reachAbove, 0.0f);
        float fade = 1 - drop / std::max(caster.maxDrop, 1e-3f);
        if (fade <= 0) continue;
        out.push_back({origin + down * *bestT, normal, caster.radius * (1 + 0.4f * (1 - fade)),
                       caster.opacity * fade});
    }
    return out;
}

}  // namespace render
