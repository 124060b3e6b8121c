#pragma once
// How much of a picture drawn once is worth keeping: a UI image shown smaller than the
// picture reads only its smaller mipmap levels, so the larger ones can be left out.
#include <glm/vec2.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/ui/ui_draw_list.h"

namespace render {

struct PictureShown {
    // The largest size in pixels, each way, it is drawn at; an image drawn turned counts
    // as drawn at every size, as what it reads is not worked out.
    glm::vec2 pixels{0, 0};
    // Some image of it is scaled below its canvas: one that grows or shrinks as it moves.
    bool scaled = false;
};

// How the UI images of `items` show each of `sprites`; empty when none draws it.
std::vector<std::optional<PictureShown>> ShownSizes(const std::vector<engine::UiDrawItem>& items,
                                                    const std::vector<std::string_view>& sprites);

// How many of the largest mipmap levels of a picture of `texels` a draw at `shown` pixels
// never reads: the level that many down is still at least as large as the draw each way.
int UnreadLevels(glm::ivec2 texels, glm::vec2 shown);

}  // namespace render
