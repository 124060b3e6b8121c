/*
 * Wraps vertex and index vectors as a Bullet triangle mesh without copying them: Bullet's arrays
 * point into the vectors, so these must keep their contents and storage while the shape lives.
 */
#include "engine/physics/triangle_mesh.h"

namespace engine::physics_detail {

TriangleMesh::TriangleMesh(std::vector<Vector3> vertices, std::vector<int> triangles)
    : vertices_(std::move(vertices)), triangles_(std::move(triangles)) {
    if (triangles_.empty()) return;
    static_assert(sizeof(Vector3) == 3 * sizeof(float));
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(triangles_.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(triangles_.data());
    // Strides are in bytes: one triangle is three ints.
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(vertices_.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices_.data());
    part.m_vertexStride = sizeof(Vector3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    arrays_ = std::make_unique<btTriangleIndexVertexArray>();
    arrays_->addIndexedMesh(part, PHY_INTEGER);
    // The shape holds a plain pointer to arrays_, which must therefore outlive it.
    shape_ = std::make_unique<btBvhTriangleMeshShape>(arrays_.get(), true);
}

}  // namespace engine::physics_detail
