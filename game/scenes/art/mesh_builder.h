#pragma once
// Builds one mesh out of many coloured parts, so a prop is one draw instead of a dozen:
// placed copies of other meshes, flat quads, and shapes turned on a lathe. Each part's colour
// goes into the vertex colours; the material's colour multiplies them.
#include <functional>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/color.h"
#include "engine/graphics/mesh.h"

namespace art {

// A colour written as "#RRGGBB" in the art's own tables; white if mistyped.
engine::Color Hex(const char* hex);

// Position, rotation (Euler degrees, z then x then y) and scale, as a matrix.
glm::mat4 Place(glm::vec3 position, glm::vec3 euler = {0, 0, 0}, glm::vec3 scale = {1, 1, 1});

// A point of a lathe profile: `radius` from the y axis at height `y`.
struct ProfilePoint {
    float radius;
    float y;
    engine::Color color = engine::Color::white();
};

class MeshBuilder {
  public:
    // `mesh`'s triangles and normals, placed by `place`, all in `color`.
    void Add(const engine::Mesh& mesh, const glm::mat4& place, engine::Color color);
    // A flat quad with corners a, b, c, d in order; its front faces along cross(b - a, c - a).
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, engine::Color color);
    // One flat triangle, front along cross(b - a, c - a).
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, engine::Color color);
    // (radius, height) of profile point `index` at `angle` (radians) round the axis.
    using Ruffle = std::function<glm::vec2(float angle, int index, glm::vec2 point)>;
    // The profile turned about y in `segments` steps, placed by `place`, smooth across the
    // segments; a profile running upwards faces away from the axis. `ruffle` may move each
    // point as it goes round (a wavy hem). The uv runs round (u, `uRepeat` times) and up
    // the profile (v, 0 at the first point).
    void Lathe(const std::vector<ProfilePoint>& profile, int segments, const glm::mat4& place,
               const Ruffle& ruffle = {}, float uRepeat = 1);

    bool empty() const { return vertices_.empty(); }
    std::shared_ptr<engine::Mesh> Build(std::string name) const;

  private:
    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<engine::Color> colors_;
    std::vector<glm::vec2> uv_;
    std::vector<int> triangles_;
};

}  // namespace art
