#pragma once
// Tears a dress piece apart for a moment: shows it, pushes its vertices outwards (vertex i
// i times as far as vertex 1) while the object turns, then restores and hides it.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/particle_system.h"

class ClothShreder : public engine::Behaviour<ClothShreder> {
  public:
    bool isShreadding = false;
    // Displacement per second of vertex number 1; vertex i moves i times as much.
    engine::Vector3 moveOffset{0, 0, 0};
    // Degrees per second about the vertical axis.
    float rotationSpeed = 1;
    // Seconds a shred lasts.
    float maxTime = 1;
    engine::Ref<engine::ParticleSystem> slicingParticle;
    // The pieces that can be shredded, each with its own mesh.
    std::vector<engine::Ref<engine::Transform>> dressParts;
    // Per-object copies of the pieces' meshes, in dressParts order.
    std::vector<std::shared_ptr<engine::Mesh>> meshes;
    std::shared_ptr<engine::Mesh> currentMesh;
    engine::Ref<engine::MeshFilter> currentMeshFilter;
    std::vector<engine::Vector3> originalVertices;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> newVertices;
    int max = 0;
    // Seconds spent shredding; not reset by a new shred, so an interrupted one's time counts.
    float timer = 0;
    // Seconds the piece shows before it starts to tear.
    float WAITONE = 0.1f;

    // Shreds dressParts[index]; an index outside the list is logged and ignored.
    void StartShredding(int index);
    // Restores the current piece's vertices and hides it.
    void ResetMesh();
    engine::Routine Init();

    void Start() override;
    void Update() override;

  private:
    engine::RoutineHandle init_;
};
