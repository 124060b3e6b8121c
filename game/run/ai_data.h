#pragma once
// Settings the rival dancers share: walking speed and the alternative looks.
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/graphics/color.h"
#include "engine/graphics/material.h"
#include "engine/resources/field_table.h"

// One alternative look as the asset writes it; made into a material on load.
struct AIMaterialInfo {
    std::string name = "RivalLook";
    engine::Color color = engine::Color::white();
    engine::Color emissionColor = engine::Color::black();

    static constexpr auto Fields() {
        return std::tuple{engine::Field{"name", &AIMaterialInfo::name},
                          engine::Field{"color", &AIMaterialInfo::color},
                          engine::Field{"emissionColor", &AIMaterialInfo::emissionColor}};
    }
};

class AIData {
  public:
    static constexpr const char* kResourcePath = "Game/AIData";

    // World units per second.
    float movementSpeed = 3;
    // Entries 1 and 2 are the alternative looks; entry 0 is not used.
    std::vector<std::shared_ptr<engine::Material>> AI_materials;

    // The looks as read from the asset; Load turns them into AI_materials.
    std::vector<AIMaterialInfo> materialInfo;

    static constexpr auto Fields() {
        return std::tuple{engine::Field{"movementSpeed", &AIData::movementSpeed},
                          engine::Field{"AI_materials", &AIData::materialInfo}};
    }

    // The shared asset at `path`: every rival that loads one path gets the same settings
    // and the same material objects.
    static AIData& Load(std::string_view path = kResourcePath);

    // Makes AI_materials from materialInfo (once; later calls keep the made ones).
    void BuildMaterials();
};
