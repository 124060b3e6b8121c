/*
 * Builds UI objects in code: each builder creates or extends a game object, sets its components
 * and hands back a reference for further changes. Labels, buttons, icons and panels all start from
 * the same positioned rectangle, and their colours are given as palette names. Positions are first
 * set with the default anchors; pinning to the top or bottom comes afterwards and converts the
 * position already set.
 */
#include "game/scenes/ui_parts.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_palette.h"

namespace UiParts {

engine::Color Palette(std::string_view name) {
    return engine::UiPalette::Current().Get(name);
}

engine::GameObject& Canvas(const std::string& name) {
    engine::GameObject& object = engine::CreateGameObject(name);
    object.AddComponent<engine::Canvas>().SetExpand(true);
    return object;
}

engine::GameObject& Rect(const std::string& name, engine::GameObject& parent,
                         engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject& object = engine::CreateGameObject(name, &parent.transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

// The anchors sit on the parent's opposite corners and the size delta is zero, so the rectangle
// matches the parent and follows its size.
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
    label.SetColor(Palette("text"));
    // A label may lie over a button, as in MakeButton, and must let the pointer through to the
    // image below.
    label.SetRaycastTarget(false);
    return label;
}

engine::Image& Picture(engine::GameObject& object, const std::string& sprite,
                       std::string_view color, bool takesPointer) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetColor(Palette(color));
    image.SetRaycastTarget(takesPointer);
    return image;
}

engine::Button& MakeButton(const std::string& name, engine::GameObject& parent,
                           engine::Vector2 position, engine::Vector2 size, std::string text,
                           std::string_view color, float fontSize, const std::string& sprite) {
    engine::GameObject& object = Rect(name, parent, position, size);
    Picture(object, sprite, color, true);
    auto& button = object.AddComponent<engine::Button>();
    // The label is a child with the button's own size, centred on it; an empty text creates no
    // child at all.
    if (!text.empty()) Label(name + "Label", object, {0, 0}, size, std::move(text), fontSize);
    return button;
}

engine::Image& Icon(const std::string& name, engine::GameObject& parent, engine::Vector2 position,
                    float side, const std::string& sprite, std::string_view color) {
    return Picture(Rect(name, parent, position, {side, side}), sprite, color, false);
}

engine::GameObject& Panel(const std::string& name, engine::GameObject& parent,
                          engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject& panel = Rect(name, parent, position, size);
    // The background takes the pointer itself, unlike an Icon.
    Picture(panel, "panel", "panel", true);
    return panel;
}

namespace {

// `edge` 1 for the top, 0 for the bottom.
engine::GameObject& PinToEdge(engine::GameObject& object, float edge) {
    if (auto* rect = engine::RectTransform::Of(object)) {
        const engine::Vector2 fromCentre = rect->anchoredPosition();
        rect->SetAnchors({0.5f, edge}, {0.5f, edge});
        const float half = engine::Canvas::kReferenceResolution.y / 2;
        rect->SetAnchoredPosition(fromCentre - engine::Vector2(0, edge > 0 ? half : -half));
    }
    return object;
}

}  // namespace

engine::GameObject& PinToTop(engine::GameObject& object) {
    return PinToEdge(object, 1);
}

engine::GameObject& PinToBottom(engine::GameObject& object) {
    return PinToEdge(object, 0);
}

// After `scaledDown`, activating the object is not enough to show it: its scale must be raised
// from zero too.
void StartHidden(engine::GameObject& object, bool scaledDown) {
    if (scaledDown) object.transform().SetLocalScale({0, 0, 0});
    object.SetActive(false);
}

}  // namespace UiParts
