#pragma once
// Small builders for the UI objects the scene builders lay out, in the game's look: rounded
// buttons and panels from the sprite catalogue, colours from the UI palette.
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace UiParts {

// A colour of the UI palette by name (or "#RRGGBB[AA]").
engine::Color Palette(std::string_view name);

// The root of a screen: the whole phone-shaped layout stays on a window of any shape.
engine::GameObject& Canvas(const std::string& name);
// A UI object of `size` at `position` from its parent's anchor.
engine::GameObject& Rect(const std::string& name, engine::GameObject& parent,
                         engine::Vector2 position, engine::Vector2 size);
// Stretched over the whole parent.
engine::GameObject& FullRect(const std::string& name, engine::GameObject& parent);
// A text that never takes the pointer.
engine::Text& Label(const std::string& name, engine::GameObject& parent, engine::Vector2 position,
                    engine::Vector2 size, std::string text, float fontSize);
// An image of a catalogue sprite (empty: a plain rectangle) in a palette colour.
engine::Image& Picture(engine::GameObject& object, const std::string& sprite,
                       std::string_view color, bool takesPointer);
// A rounded button, with a centred label unless `text` is empty.
engine::Button& MakeButton(const std::string& name, engine::GameObject& parent,
                           engine::Vector2 position, engine::Vector2 size, std::string text,
                           std::string_view color = "button", float fontSize = 56,
                           const std::string& sprite = "button");
// A pictogram that never takes the pointer.
engine::Image& Icon(const std::string& name, engine::GameObject& parent, engine::Vector2 position,
                    float side, const std::string& sprite, std::string_view color = "text");
// A rounded panel that takes the pointer, so nothing under it is pressed through it.
engine::GameObject& Panel(const std::string& name, engine::GameObject& parent,
                          engine::Vector2 position, engine::Vector2 size);

// Keeps `object` where the reference layout has it from the top (bottom) edge of its parent,
// so on a taller screen it stays by that edge instead of drifting towards the middle.
engine::GameObject& PinToTop(engine::GameObject& object);
engine::GameObject& PinToBottom(engine::GameObject& object);

// Hidden until a screen shows it; at scale 0 when the screen grows it on showing.
void StartHidden(engine::GameObject& object, bool scaledDown);

}  // namespace UiParts
