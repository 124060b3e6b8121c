/*
 * Holds editable triangle geometry and keeps its arrays consistent: each optional per-vertex array
 * is empty or as long as the vertices, and each triangle index names an existing vertex. Setters
 * check new data before replacing the old, and successful edits raise the version through Touch.
 * Vertices must be set first, since the other setters validate against their count.
 */
#include "engine/graphics/mesh.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

bool TrianglesFit(const std::vector<int>& triangles, int vertexCount) {
    return std::all_of(triangles.begin(), triangles.end(),
                       [&](int index) { return index >= 0 && index < vertexCount; });
}

}  // namespace

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    vertices_ = std::move(vertices);
    std::size_t count = vertices_.size();
    // Only arrays in use are resized; an empty one stays empty, meaning the attribute is absent.
    // Added entries get neutral values, not computed ones, so normals may need RecalculateNormals
    // afterwards.
    if (!normals_.empty() && normals_.size() != count) normals_.resize(count, glm::vec3(0));
    if (!uv_.empty() && uv_.size() != count) uv_.resize(count, glm::vec2(0));
    if (!colors_.empty() && colors_.size() != count) colors_.resize(count, Color::white());
    // The check runs against the new count. Going from 4 vertices to 3 with a triangle (0, 2, 3)
    // clears the whole list, not just that triangle.
    if (!TrianglesFit(triangles_, vertexCount())) {
        Log::Warning("Mesh \"" + name + "\": " + std::to_string(count) +
                     " vertices leave triangles pointing past the end; triangles cleared");
        triangles_.clear();
    }
    RecalculateBounds();
    Touch();
}

bool Mesh::SetNormals(std::vector<glm::vec3> normals) {
    return SetPerVertex(normals_, std::move(normals), "normals");
}

bool Mesh::SetUVs(std::vector<glm::vec2> uv) {
    return SetPerVertex(uv_, std::move(uv), "uvs");
}

bool Mesh::SetColors(std::vector<Color> colors) {
    return SetPerVertex(colors_, std::move(colors), "colours");
}

template <class T>
bool Mesh::SetPerVertex(std::vector<T>& into, std::vector<T> values, const char* what) {
    // An empty array is accepted at any vertex count and removes the attribute.
    if (!values.empty() && values.size() != vertices_.size()) {
        Log::Error("Mesh \"" + name + "\": " + std::to_string(values.size()) + " " + what +
                   " for " + std::to_string(vertices_.size()) + " vertices; " + what +
                   " left unchanged");
        return false;
    }
    into = std::move(values);
    Touch();
    return true;
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh \"" + name + "\": " + std::to_string(triangles.size()) +
                   " triangle indices are not whole triangles; triangles left unchanged");
        return false;
    }
    if (!TrianglesFit(triangles, vertexCount())) {
        Log::Error("Mesh \"" + name + "\": a triangle index is outside the " +
                   std::to_string(vertices_.size()) + " vertices; triangles left unchanged");
        return false;
    }
    triangles_ = std::move(triangles);
    Touch();
    return true;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        // With no vertices there is no first point to start from, so the box collapses to the
        // origin.
        bounds_ = Bounds{};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box unless the mesh reaches it.
    glm::vec3 low = vertices_.front(), high = vertices_.front();
    for (const glm::vec3& v : vertices_) {
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    bounds_ = Bounds::FromMinMax(low, high);
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> normals(vertices_.size(), glm::vec3(0));
    // The indices need no range check here because SetTriangles and SetVertices keep them valid.
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        // The cross product's length is twice the area: larger faces weigh more.
        glm::vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (glm::vec3& n : normals) {
        float length = glm::length(n);
        // Vertices used by no triangle, or only by zero-area ones, have a sum near zero; they
        // point up instead of dividing by it.
        n = length > 1e-12f ? n / length : glm::vec3(0, 1, 0);
    }
    normals_ = std::move(normals);
    Touch();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = Bounds{};
    Touch();
}

}  // namespace engine
