#include "game/scenes/ui_parts.h"

#include "engine/core/world.h"

namespace UiParts {

engine::GameObject& Rect(const std::string& name, engine::GameObject& parent,
                         engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject& object = engine::CreateGameObject(name, &parent.transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

engine::GameObject& FullRect(const std::string& name, engine::GameObject& parent) {
    engine::GameObject& object = engine::CreateGameObject(name, &parent.transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    return object;
}

engine::Text& Label(const std::string& name, engine::GameObject& parent, engine::Vector2 position,
                    engine::Vector2 size, std::string text, float fontSize) {
    engine::GameObject& object = Rect(name, parent, position, size);
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetRaycastTarget(false);
    return label;
}

}  // namespace UiParts
