#pragma once
// Small builders for the UI objects the scene builders lay out.
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace UiParts {

// A UI object of `size` at `position` from its parent's anchor.
engine::GameObject& Rect(const std::string& name, engine::GameObject& parent,
                         engine::Vector2 position, engine::Vector2 size);
// Stretched over the whole parent.
engine::GameObject& FullRect(const std::string& name, engine::GameObject& parent);
// A text that never takes the pointer.
engine::Text& Label(const std::string& name, engine::GameObject& parent, engine::Vector2 position,
                    engine::Vector2 size, std::string text, float fontSize);

}  // namespace UiParts
