/*
 * Start collects the mesh of each piece and hides the pieces. StartShredding then selects one, and
 * the Init routine takes a snapshot of its vertices, waits briefly and raises isShreadding. While
 * that flag is up, Update deforms the mesh each frame, until the time is used up and ResetMesh
 * puts the snapshot back. The same buffers serve whichever piece is current, so only one can be
 * shredded at a time.
 */
#include "game/run/cloth_shreder.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

void ClothShreder::Start() {
    meshes.clear();
    for (const auto& part : dressParts) {
        engine::Transform* piece = part.get();
        engine::MeshFilter* filter =
            piece ? piece->gameObject().GetComponent<engine::MeshFilter>() : nullptr;
        // Keeps the list in dressParts order even for a piece without a mesh.
        meshes.push_back(filter ? filter->mesh() : nullptr);
        if (piece) piece->gameObject().SetActive(false);
    }
}

void ClothShreder::StartShredding(int index) {
    // Checking the size of meshes as well rejects a call that comes before Start has filled it.
    if (index < 0 || index >= static_cast<int>(dressParts.size()) ||
        index >= static_cast<int>(meshes.size()) || !dressParts[index] || !meshes[index]) {
        engine::Log::Error("ClothShreder on '" + gameObject().name() + "': no dress piece " +
                           std::to_string(index) + " to shred");
        return;
    }
    // Keeps Update away from the new mesh until Init has loaded that mesh's vertices.
    isShreadding = false;
    // Has to run while currentMesh and originalVertices still belong to the interrupted piece;
    // after the assignments below, its own shape could no longer be restored.
    if (currentMeshFilter) ResetMesh();
    // The previous piece's start must not switch the new one on early.
    if (init_.running()) StopCoroutine(init_);
    engine::GameObject& piece = dressParts[index]->gameObject();
    piece.SetActive(true);
    currentMesh = meshes[index];
    currentMeshFilter = piece.GetComponent<engine::MeshFilter>();
    init_ = StartCoroutine(Init());
}

engine::Routine ClothShreder::Init() {
    if (engine::ParticleSystem* particle = slicingParticle.get()) particle->Play();
    vertices = currentMesh->vertices();
    originalVertices = vertices;
    max = static_cast<int>(vertices.size());
    co_await engine::WaitForSeconds(WAITONE);
    isShreadding = true;
}

void ClothShreder::Update() {
    if (!isShreadding || !currentMesh) return;
    float dt = engine::Time::deltaTime();
    newVertices.clear();
    newVertices.reserve(max);
    engine::Vector3 step = moveOffset * dt;
    // Offsets build up, because vertices is read back from the mesh after each step. With
    // moveOffset.x = 2 and dt = 0.5, vertex 0 stays in place and vertex 3 moves by 3 in this
    // frame.
    for (int i = 0; i < max; ++i) newVertices.push_back(vertices[i] + step * static_cast<float>(i));
    currentMesh->SetVertices(newVertices);
    vertices = currentMesh->vertices();

    engine::Transform& t = transform();
    t.SetEulerAngles(t.eulerAngles() + engine::Vector3(0, rotationSpeed * dt, 0));

    // The time is tested before this frame is added: with maxTime 1 and frames of 0.4 s, timer
    // reaches 1.2 in the third frame and the fourth one ends the shred.
    if (timer < maxTime) {
        timer += dt;
    } else {
        isShreadding = false;
        timer = 0;
        ResetMesh();
    }
}

void ClothShreder::ResetMesh() {
    transform().SetEulerAngles({0, 0, 0});
    if (currentMesh) currentMesh->SetVertices(originalVertices);
    if (engine::MeshFilter* filter = currentMeshFilter.get()) filter->gameObject().SetActive(false);
}
