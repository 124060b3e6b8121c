/*
 * Builds meshes with a local Builder that collects positions, normals, UVs and triangle indices.
 * The round shapes describe a profile of points in the (radius, y) plane, which Lathe sweeps about
 * the y axis; the box and the plane add their corners directly. Both routes go through Triangle,
 * which settles the winding, and end in Finish, which moves the collected arrays into a new Mesh.
 */
#include "engine/graphics/primitive_mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Raises a count that is too small and logs a warning, so the shapes can divide by the result
// without meeting zero.
int AtLeast(int value, int minimum, const char* shape, const char* what) {
    if (value >= minimum) return value;
    Log::Warning(std::string("PrimitiveMesh::") + shape + ": " + what + " " +
                 std::to_string(value) + " is below " + std::to_string(minimum) + "; using " +
                 std::to_string(minimum));
    return minimum;
}

// Collects vertices and triangles; each triangle is wound to face along its vertices' normals,
// so the shapes below only say where the surface is and which way is out.
class Builder {
  public:
    int Add(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
        vertices_.push_back(position);
        normals_.push_back(normal);
        uv_.push_back(uv);
        return static_cast<int>(vertices_.size()) - 1;
    }
    // The winding comes from comparing the geometric face direction with the sum of the corner
    // normals, so callers may pass corners in either order but must give outward normals.
    void Triangle(int a, int b, int c) {
        glm::vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        // The test uses a small threshold, not zero, because the sine of kPi in float is not
        // exactly 0 and a sphere's bottom ring keeps a tiny radius. Very small real triangles are
        // dropped as well.
        if (glm::dot(face, face) < 1e-14f) return;  // collapsed at a pole
        if (glm::dot(face, normals_[a] + normals_[b] + normals_[c]) < 0) std::swap(b, c);
        triangles_.insert(triangles_.end(), {a, b, c});
    }
    void Quad(int a, int b, int c, int d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    struct ProfilePoint {
        float radius, y;
        float normalRadius, normalY;  // outward direction in the (radius, y) plane
        float v;
    };
    // Turns a profile about the y axis.
    void Lathe(const std::vector<ProfilePoint>& profile, int segments) {
        // Starting at the current vertex count lets several sweeps share one builder. A cylinder's
        // side and caps therefore have separate rim vertices, which keeps the edge between them
        // sharp.
        int first = static_cast<int>(vertices_.size());
        int columns = segments + 1;  // the seam repeats for its own u
        for (const ProfilePoint& p : profile) {
            for (int j = 0; j <= segments; ++j) {
                float u = static_cast<float>(j) / segments;
                float angle = u * 2 * kPi;
                float c = std::cos(angle), s = std::sin(angle);
                glm::vec3 normal(p.normalRadius * c, p.normalY, p.normalRadius * s);
                float length = glm::length(normal);
                Add({p.radius * c, p.y, p.radius * s}, length > 0 ? normal / length : normal,
                    {u, p.v});
            }
        }
        for (std::size_t i = 0; i + 1 < profile.size(); ++i)
            for (int j = 0; j < segments; ++j) {
                // With 24 segments a ring takes 25 vertices, so column 3 of the second ring is
                // first + 28.
                int a = first + static_cast<int>(i) * columns + j;
                int b = a + columns;
                // Where one ring is a pole, one of the quad's two triangles has two corners at the
                // same point and is skipped, which leaves a fan.
                Quad(a, a + 1, b + 1, b);
            }
    }

    std::shared_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(std::move(vertices_));
        mesh->SetNormals(std::move(normals_));
        mesh->SetUVs(std::move(uv_));
        mesh->SetTriangles(std::move(triangles_));
        return mesh;
    }

  private:
    std::vector<glm::vec3> vertices_, normals_;
    std::vector<glm::vec2> uv_;
    std::vector<int> triangles_;
};

// A flat cap at height y facing up (+1) or down (-1).
void Cap(Builder& builder, float radius, float y, float facing, int segments) {
    builder.Lathe({{0, y, 0, facing, 0}, {radius, y, 0, facing, 1}}, segments);
}

}  // namespace

std::shared_ptr<Mesh> PrimitiveMesh::Box(const glm::vec3& size) {
    Builder builder;
    glm::vec3 half = size * 0.5f;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            glm::vec3 normal = axes[axis] * sign;
            // The next two axes in cyclic order span the face. For size (2, 4, 6) the +x face has
            // its centre at (1, 0, 0), du (0, 2, 0) and dv (0, 0, 3). Each face adds its own four
            // corners, so its normals stay flat.
            glm::vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
            glm::vec3 centre = normal * half;
            glm::vec3 du = u * half, dv = v * half;
            int a = builder.Add(centre - du - dv, normal, {0, 0});
            int b = builder.Add(centre + du - dv, normal, {1, 0});
            int c = builder.Add(centre + du + dv, normal, {1, 1});
            int d = builder.Add(centre - du + dv, normal, {0, 1});
            builder.Quad(a, b, c, d);
        }
    return builder.Finish("Box");
}

std::shared_ptr<Mesh> PrimitiveMesh::Sphere(float radius, int segments, int rings) {
    segments = AtLeast(segments, 3, "Sphere", "segments");
    rings = AtLeast(rings, 2, "Sphere", "rings");
    std::vector<Builder::ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        float t = static_cast<float>(i) / rings;
        // With 2 rings the angles are pi, pi/2 and 0, giving bottom pole, equator and top pole; a
        // single ring step would join the poles and leave no surface.
        float polar = kPi * (1 - t);  // bottom pole first
        float r = std::sin(polar), y = std::cos(polar);
        profile.push_back({radius * r, radius * y, r, y, t});
    }
    Builder builder;
    builder.Lathe(profile, segments);
    return builder.Finish("Sphere");
}

std::shared_ptr<Mesh> PrimitiveMesh::Cylinder(float radius, float height, int segments) {
    segments = AtLeast(segments, 3, "Cylinder", "segments");
    float half = height * 0.5f;
    Builder builder;
    builder.Lathe({{radius, -half, 1, 0, 0}, {radius, half, 1, 0, 1}}, segments);
    Cap(builder, radius, half, 1, segments);
    Cap(builder, radius, -half, -1, segments);
    return builder.Finish("Cylinder");
}

std::shared_ptr<Mesh> PrimitiveMesh::Cone(float radius, float height, int segments) {
    segments = AtLeast(segments, 3, "Cone", "segments");
    float half = height * 0.5f;
    // The side's outward normal leans up by the slope.
    float slant = std::sqrt(radius * radius + height * height);
    // For radius 3 and height 4 the slant is 5 and the normal is (0.8, 0.6), at right angles to
    // the side. A cone of zero size falls back to a sideways normal.
    float nr = slant > 0 ? height / slant : 1, ny = slant > 0 ? radius / slant : 0;
    Builder builder;
    builder.Lathe({{radius, -half, nr, ny, 0}, {0, half, nr, ny, 1}}, segments);
    Cap(builder, radius, -half, -1, segments);
    return builder.Finish("Cone");
}

std::shared_ptr<Mesh> PrimitiveMesh::Capsule(float radius, float height, int segments,
                                             int capRings) {
    segments = AtLeast(segments, 3, "Capsule", "segments");
    capRings = AtLeast(capRings, 1, "Capsule", "cap rings");
    // Half the length of the straight part: radius 0.5 and height 2 give 0.5. A height below twice
    // the radius gives 0, and the shape becomes a sphere of that radius.
    float middle = std::max(0.0f, height * 0.5f - radius);
    float total = 2 * (middle + radius);
    std::vector<Builder::ProfilePoint> profile;
    auto add = [&](float polar, float centreY) {
        float r = std::sin(polar), y = std::cos(polar);
        float py = centreY + radius * y;
        // v follows height instead of ring number: with radius 0.5 and height 2 the lower cap ends
        // at v = 0.25 and the upper one starts at 0.75.
        profile.push_back({radius * r, py, r, y, total > 0 ? (py + total * 0.5f) / total : 0});
    };
    for (int i = 0; i <= capRings; ++i) add(kPi - kPi * 0.5f * i / capRings, -middle);
    // Both loops include an equator ring; the quads joining those two rings form the straight
    // wall, and they collapse when `middle` is 0.
    for (int i = 0; i <= capRings; ++i) add(kPi * 0.5f - kPi * 0.5f * i / capRings, middle);
    Builder builder;
    builder.Lathe(profile, segments);
    return builder.Finish("Capsule");
}

std::shared_ptr<Mesh> PrimitiveMesh::Disc(float radius, int segments) {
    segments = AtLeast(segments, 3, "Disc", "segments");
    Builder builder;
    Cap(builder, radius, 0, 1, segments);
    return builder.Finish("Disc");
}

std::shared_ptr<Mesh> PrimitiveMesh::Torus(float majorRadius, float minorRadius, int segments,
                                           int sides) {
    segments = AtLeast(segments, 3, "Torus", "segments");
    sides = AtLeast(sides, 3, "Torus", "sides");
    std::vector<Builder::ProfilePoint> profile;
    // The last ring repeats the position of the first with v = 1 instead of 0, so 12 sides make 13
    // rings and the texture closes round the tube.
    for (int i = 0; i <= sides; ++i) {
        float t = static_cast<float>(i) / sides;
        float angle = t * 2 * kPi;
        float c = std::cos(angle), s = std::sin(angle);
        profile.push_back({majorRadius + minorRadius * c, minorRadius * s, c, s, t});
    }
    Builder builder;
    builder.Lathe(profile, segments);
    return builder.Finish("Torus");
}

std::shared_ptr<Mesh> PrimitiveMesh::Plane(float width, float depth, int subdivisions) {
    subdivisions = AtLeast(subdivisions, 1, "Plane", "subdivisions");
    Builder builder;
    int columns = subdivisions + 1;
    for (int i = 0; i <= subdivisions; ++i)
        for (int j = 0; j <= subdivisions; ++j) {
            float u = static_cast<float>(j) / subdivisions,
                  v = static_cast<float>(i) / subdivisions;
            builder.Add({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
        }
    for (int i = 0; i < subdivisions; ++i)
        for (int j = 0; j < subdivisions; ++j) {
            int a = i * columns + j;
            builder.Quad(a, a + 1, a + columns + 1, a + columns);
        }
    return builder.Finish("Plane");
}

}  // namespace engine
