#pragma once
// Debug shapes that a renderer may show over the scene: lines and filled triangle fans.
// Nothing is kept unless a renderer turns recording on, so headless runs draw nothing.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

using DebugColor = glm::vec4;  // red, green, blue, alpha in 0..1

struct DebugLine {
    glm::vec3 from;
    glm::vec3 to;
    DebugColor color;
};

struct DebugMesh {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<int> triangles;  // three vertex indices per triangle
    DebugColor color;
};

class DebugDraw {
  public:
    static void Line(const glm::vec3& from, const glm::vec3& to, const DebugColor& color);
    static void Mesh(DebugMesh mesh);

    // A renderer turns recording on, draws what was recorded each frame, then clears it.
    static void SetRecording(bool recording);
    static bool recording();
    static const std::vector<DebugLine>& lines();
    static const std::vector<DebugMesh>& meshes();
    static void Clear();
};

}  // namespace engine
