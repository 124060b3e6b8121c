/*
 * Loads the rivals' settings and turns the looks they describe into shared material objects.
 */
#include "game/run/ai_data.h"

#include "engine/resources/resources.h"

AIData& AIData::Load(std::string_view path) {
    AIData& data = engine::Resources::Load<AIData>(path);
    data.BuildMaterials();
    return data;
}

void AIData::BuildMaterials() {
    // Load calls this each time; without the check a second call would append the same looks
    // again.
    if (!AI_materials.empty()) return;
    for (const AIMaterialInfo& info : materialInfo) {
        auto material = std::make_shared<engine::Material>(info.name, info.color);
        material->emissionColor = info.emissionColor;
        AI_materials.push_back(std::move(material));
    }
}
