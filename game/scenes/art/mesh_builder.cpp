/*
 * Gathers parts into parallel arrays of positions, normals, colours and uvs, plus triangle indices
 * into them, and copies them out as one mesh. Add, Triangle and Quad append directly, while Lathe
 * makes a temporary mesh and sends it through Add. Each part numbers its triangles from the vertex
 * count at the moment it starts, so the arrays must grow together.
 */
#include "game/scenes/art/mesh_builder.h"

#include <cmath>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/transform.h"

namespace art {

engine::Color Hex(const char* hex) {
    return engine::Color::FromHex(hex).value_or(engine::Color::white());
}

glm::mat4 Place(glm::vec3 position, glm::vec3 euler, glm::vec3 scale) {
    // Applied to a point, the scale comes first, then the turn, then the move, so the scale runs
    // along the part's own axes.
    glm::mat4 m = glm::translate(glm::mat4(1), position);
    m *= glm::mat4_cast(engine::EulerToQuaternion(euler));
    return glm::scale(m, scale);
}

void MeshBuilder::Add(const engine::Mesh& mesh, const glm::mat4& place, engine::Color color) {
    int base = static_cast<int>(vertices_.size());
    // Normals need the inverse transpose to stay square to a surface that is scaled unevenly. No
    // axis of the place may be scaled to 0, as such a matrix has no inverse.
    glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(place)));
    bool mirrored = glm::determinant(glm::mat3(place)) < 0;
    const auto& normals = mesh.normals();
    const auto& uv = mesh.uv();
    for (std::size_t i = 0; i < mesh.vertices().size(); ++i) {
        // A mesh lacking uvs or normals gets fillers, so that the arrays keep equal lengths.
        uv_.push_back(i < uv.size() ? uv[i] : glm::vec2(0));
        vertices_.push_back(glm::vec3(place * glm::vec4(mesh.vertices()[i], 1)));
        glm::vec3 n = i < normals.size() ? turn * normals[i] : glm::vec3(0, 1, 0);
        float length = glm::length(n);
        normals_.push_back(length > 0 ? n / length : glm::vec3(0, 1, 0));
        colors_.push_back(color);
    }
    const auto& t = mesh.triangles();
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        // A mirroring place turns the winding over; swap to keep the fronts outside.
        triangles_.insert(triangles_.end(), {base + t[i], base + t[mirrored ? i + 2 : i + 1],
                                             base + t[mirrored ? i + 1 : i + 2]});
    }
}

void MeshBuilder::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, engine::Color color) {
    // The corners are not shared with other parts, so the face is shaded flat. Corners in one line
    // give no direction, and up is used instead.
    glm::vec3 n = glm::cross(b - a, c - a);
    float length = glm::length(n);
    n = length > 0 ? n / length : glm::vec3(0, 1, 0);
    int base = static_cast<int>(vertices_.size());
    for (const glm::vec3& v : {a, b, c}) {
        uv_.push_back(glm::vec2(0));
        vertices_.push_back(v);
        normals_.push_back(n);
        colors_.push_back(color);
    }
    triangles_.insert(triangles_.end(), {base, base + 1, base + 2});
}

void MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, engine::Color color) {
    // Only a, b and c set the normal; d is expected to lie in their plane. The split runs from a
    // to c.
    glm::vec3 n = glm::cross(b - a, c - a);
    float length = glm::length(n);
    n = length > 0 ? n / length : glm::vec3(0, 1, 0);
    int base = static_cast<int>(vertices_.size());
    for (const glm::vec3& v : {a, b, c, d}) {
        uv_.push_back(glm::vec2(0));
        vertices_.push_back(v);
        normals_.push_back(n);
        colors_.push_back(color);
    }
    triangles_.insert(triangles_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void MeshBuilder::Lathe(const std::vector<ProfilePoint>& profile, int segments,
                        const glm::mat4& place, const Ruffle& ruffle, float uRepeat) {
    // Fewer than two points or three segments make no surface, and nothing is added.
    if (profile.size() < 2 || segments < 3) return;
    engine::Mesh ring("lathe");
    std::vector<glm::vec3> vertices;
    std::vector<engine::Color> colors;
    std::vector<glm::vec2> uv;
    std::vector<int> triangles;
    int columns = segments + 1;  // the seam repeats its first column
    for (std::size_t k = 0; k < profile.size(); ++k)
        for (int s = 0; s < columns; ++s) {
            // The modulo gives the last column exactly angle 0, so it lands on the first one,
            // ruffle included; only its u differs.
            float angle = 6.2831853f * static_cast<float>(s % segments) / segments;
            glm::vec2 point(profile[k].radius, profile[k].y);
            if (ruffle) point = ruffle(angle, static_cast<int>(k), point);
            vertices.push_back({std::sin(angle) * point.x, point.y, std::cos(angle) * point.x});
            colors.push_back(profile[k].color);
            uv.push_back({uRepeat * static_cast<float>(s) / static_cast<float>(segments),
                          static_cast<float>(k) / static_cast<float>(profile.size() - 1)});
        }
    for (std::size_t k = 0; k + 1 < profile.size(); ++k)
        for (int s = 0; s < segments; ++s) {
            // With 10 segments there are 11 columns, so k = 1, s = 2 joins a = 13 and b = 14 to c
            // = 24 and d = 25 one row up.
            int a = static_cast<int>(k) * columns + s, b = a + 1, c = a + columns, d = c + 1;
            // Profile running upwards: the outside faces away from the axis.
            triangles.insert(triangles.end(), {a, b, c, b, d, c});
        }
    ring.SetVertices(vertices);
    ring.SetTriangles(triangles);
    ring.RecalculateNormals();
    // The seam's twin columns get the same normal, so the seam does not show.
    std::vector<glm::vec3> normals = ring.normals();
    for (std::size_t k = 0; k < profile.size(); ++k) {
        std::size_t first = k * static_cast<std::size_t>(columns), last = first + segments;
        glm::vec3 n = normals[first] + normals[last];
        float length = glm::length(n);
        if (length > 0) normals[first] = normals[last] = n / length;
    }
    ring.SetNormals(normals);
    ring.SetUVs(uv);
    int base = static_cast<int>(vertices_.size());
    Add(ring, place, engine::Color::white());
    // Add painted the ring white but kept its vertex order, so colour i belongs to vertex base +
    // i.
    for (std::size_t i = 0; i < colors.size(); ++i)
        colors_[static_cast<std::size_t>(base) + i] = colors[i];
}

std::shared_ptr<engine::Mesh> MeshBuilder::Build(std::string name) const {
    auto mesh = std::make_shared<engine::Mesh>(std::move(name));
    // The builder keeps its arrays, so it can take more parts and build again.
    mesh->SetVertices(vertices_);
    mesh->SetNormals(normals_);
    mesh->SetColors(colors_);
    mesh->SetUVs(uv_);
    mesh->SetTriangles(triangles_);
    return mesh;
}

}  // namespace art
