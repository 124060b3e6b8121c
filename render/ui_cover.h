#pragma once
// A UI image that hides the whole window: what is drawn before it never shows, so the
// scene beneath and the UI under it need not be drawn.
#include <cstddef>
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "engine/ui/ui_draw_list.h"

namespace render {

// The last of `items` that covers a window of `size` pixels with opaque colour: a plain
// rectangle (no sprite, not filled part way, not dimmed as a button that takes no clicks)
// lying straight on screen over all of it.
std::optional<std::size_t> LastCover(const std::vector<engine::UiDrawItem>& items, glm::vec2 size);

}  // namespace render
