/*
 * Buffers debug lines and meshes in one process-wide state until they are read and cleared. Shapes
 * submitted while recording is off are dropped.
 */
#include "engine/debug/debug_draw.h"

#include <utility>

namespace engine {
namespace {

struct DebugDrawState {
    bool recording = false;
    std::vector<DebugLine> lines;
    std::vector<DebugMesh> meshes;
};

DebugDrawState& State() {
    static DebugDrawState state;
    return state;
}

}  // namespace

void DebugDraw::Line(const glm::vec3& from, const glm::vec3& to, const DebugColor& color) {
    if (State().recording) State().lines.push_back({from, to, color});
}

void DebugDraw::Mesh(DebugMesh mesh) {
    if (State().recording) State().meshes.push_back(std::move(mesh));
}

void DebugDraw::SetRecording(bool recording) {
    State().recording = recording;
    // Shapes left from before must not reappear when recording is next turned on.
    if (!recording) Clear();
}

bool DebugDraw::recording() {
    return State().recording;
}
// The reference is to the live list, so later Line or Clear calls change it.
const std::vector<DebugLine>& DebugDraw::lines() {
    return State().lines;
}
const std::vector<DebugMesh>& DebugDraw::meshes() {
    return State().meshes;
}

void DebugDraw::Clear() {
    State().lines.clear();
    State().meshes.clear();
}

}  // namespace engine
