/*
 * Create removes the old children, copies the tile, numbers the labels from 1, and then has
 * SetPosition and SetColor arrange and tint the result. Those two passes walk all children in
 * order, so they can also be run alone to refresh an existing row.
 */
#include "game/run/color_blend.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/text_mesh.h"

void ColorBlend::Create() {
    // Only the number of children is compared, so after a change of tile alone, Delete has to run
    // before Create will build again.
    if (count == transform().childCount()) return;
    Delete();
    engine::GameObject* original = tile.get();
    if (!original) {
        engine::Log::Error("ColorBlend on '" + gameObject().name() + "' has no tile to copy");
        return;
    }
    for (int i = 1; i <= count; ++i) {
        engine::GameObject& copy = engine::Instantiate(*original, &transform());
        if (auto* label = copy.GetComponentInChildren<engine::TextMesh>(true))
            label->text = "x" + std::to_string(i);
    }
    SetPosition();
    SetColor();
}

void ColorBlend::Delete() {
    m_childCount = transform().childCount();
    // The number of rounds is fixed beforehand because childCount shrinks during the loop. Child 0
    // is taken each time, as the others move up once it is destroyed.
    for (int i = 0; i < m_childCount; ++i)
        if (engine::Transform* first = transform().GetChild(0))
            engine::DestroyImmediate(first->gameObject());
}

void ColorBlend::SetPosition() {
    // The row starts half a step along z: with offset.z = 4 the tiles stand at z = 2, 6, 10 and so
    // on.
    position = {0, -0.5f, offset.z * 0.5f};
    for (engine::Transform* child : transform().children()) {
        child->SetLocalPosition(position);
        position += offset;
    }
}

void ColorBlend::SetColor() {
    iteration = 0;
    m_childCount = transform().childCount();
    // One tile has no far end to blend towards: it takes the start colour.
    increment = m_childCount > 1 ? 1.0f / static_cast<float>(m_childCount - 1) : 0;
    for (engine::Transform* child : transform().children()) {
        auto* renderer = child->gameObject().GetComponentInChildren<engine::Renderer>(true);
        if (renderer) {
            auto shared = renderer->sharedMaterial();
            // Each tile gets its own material; tinting the shared one would recolour everything
            // that uses it.
            auto material = shared ? std::make_shared<engine::Material>(*shared)
                                   : std::make_shared<engine::Material>();
            // Five tiles give an increment of 0.25, hence weights 0, 0.25, 0.5, 0.75 and 1.
            material->color = engine::Color::Lerp(startColor, endColor, increment * iteration);
            renderer->SetSharedMaterial(std::move(material));
        }
        // Counts children without a renderer too, so the colour follows the place in the row.
        iteration += 1;
    }
}
