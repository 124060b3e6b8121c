/*
 * Builds a new mesh partway between two source meshes and gives it to the MeshFilter on the same
 * object.
 */
#include "game/run/instant_mesh_morf.h"

#include <algorithm>
#include <glm/common.hpp>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/graphics/mesh_filter.h"

void InstantMeshMorf::MorfNow() {
    const std::string where = " (InstantMeshMorf on '" + gameObject().name() + "')";
    if (!mesh0 || !mesh1) {
        engine::Log::Error("both meshes are needed to morph" + where);
        return;
    }
    if (mesh0->vertexCount() != mesh1->vertexCount()) {
        engine::Log::Error("mesh vertex count dont match");
        return;
    }
    auto* holder = GetComponent<engine::MeshFilter>();
    if (!holder) {
        engine::Log::Error("no mesh holder to morph into" + where);
        return;
    }
    holder->SetSharedMesh(nullptr);

    // Starting from a copy of mesh0 keeps what the blend below does not replace.
    auto blended = std::make_shared<engine::Mesh>(*mesh0);
    // Progress outside 0..1 is held at the nearer end, so 1.3 gives mesh1's positions instead of
    // overshooting them.
    float weight = std::clamp(progress, 0.0f, 1.0f);
    const auto& v0 = mesh0->vertices();
    const auto& v1 = mesh1->vertices();
    std::vector<engine::Vector3> vertices(v0.size());
    // The vertex count check above keeps v1[i] in range. At weight 0.25, a coordinate that is 2 in
    // mesh0 and 6 in mesh1 becomes 3.
    for (std::size_t i = 0; i < v0.size(); ++i) vertices[i] = glm::mix(v0[i], v1[i], weight);
    blended->SetVertices(std::move(vertices));

    const auto& n0 = mesh0->normals();
    const auto& n1 = mesh1->normals();
    // Meshes without normals on both sides keep mesh0's.
    if (!n0.empty() && n0.size() == n1.size()) {
        std::vector<engine::Vector3> normals(n0.size());
        for (std::size_t i = 0; i < n0.size(); ++i) normals[i] = glm::mix(n0[i], n1[i], weight);
        blended->SetNormals(std::move(normals));
    }
    holder->SetMesh(std::move(blended));
}
