#pragma once
// Builds a row of numbered tiles ("x1", "x2", ...) whose colours run from one colour to
// another: a layout tool run on demand.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/graphics/color.h"

class ColorBlend : public engine::Behaviour<ColorBlend> {
  public:
    // The tile to copy: a renderer and a 3D text among its children.
    engine::Ref<engine::GameObject> tile;
    // Step between tiles.
    engine::Vector3 offset{0, 0, 0};
    engine::Color startColor = engine::Color::white();
    engine::Color endColor = engine::Color::red();
    int count = 5;
    int m_childCount = 0;
    float increment = 0;
    int iteration = 0;
    engine::Vector3 position{0, 0, 0};

    // Builds the row unless it already has `count` tiles.
    void Create();
    // Destroys every child at once.
    void Delete();
    void SetPosition();
    // A single tile takes startColor.
    void SetColor();
};
