#pragma once
// Triangle mesh data, editable at run time; a renderer re-uploads when `version` changes.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/bounds.h"
#include "engine/graphics/color.h"

namespace engine {

// Triangles are index triples (a, b, c) whose front side faces along cross(b - a, c - a).
class Mesh {
  public:
    Mesh() = default;
    explicit Mesh(std::string name) : name(std::move(name)) {}

    std::string name = "Mesh";

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<glm::vec2>& uv() const { return uv_; }
    // Per-vertex colours, multiplied with the material's; empty draws white.
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<int>& triangles() const { return triangles_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const Bounds& bounds() const { return bounds_; }
    std::uint64_t version() const { return version_; }

    // Also recalculates the bounds. A new vertex count resizes normals and uvs to match and
    // drops the triangles if any of them would point past the end.
    void SetVertices(std::vector<glm::vec3> vertices);
    // Empty, or one a vertex; anything else is logged and ignored.
    bool SetNormals(std::vector<glm::vec3> normals);
    bool SetUVs(std::vector<glm::vec2> uv);
    bool SetColors(std::vector<Color> colors);
    // Whole triangles of valid vertex indices; anything else is logged and ignored.
    bool SetTriangles(std::vector<int> triangles);

    void RecalculateBounds();
    // Area-weighted face normals averaged at each vertex.
    void RecalculateNormals();
    void Clear();

  private:
    void Touch() { ++version_; }
    // Empty, or one a vertex; anything else is logged and `into` kept.
    template <class T>
    bool SetPerVertex(std::vector<T>& into, std::vector<T> values, const char* what);

    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uv_;
    std::vector<Color> colors_;
    std::vector<int> triangles_;
    Bounds bounds_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
