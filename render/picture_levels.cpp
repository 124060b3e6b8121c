#include "render/picture_levels.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace render {
namespace {

// Scaled by a transform of its own or above it, short of the root canvas's own scale.
bool ScaledBelowCanvas(const engine::Transform& transform) {
    for (const engine::Transform* t = &transform; t->parent(); t = t->parent()) {
        engine::Vector3 scale = t->localScale();
        if (scale.x != 1 || scale.y != 1) return true;
    }
    return false;
}

}  // namespace

std::vector<std::optional<PictureShown>> ShownSizes(const std::vector<engine::UiDrawItem>& items,
                                                    const std::vector<std::string_view>& sprites) {
    std::vector<std::optional<PictureShown>> shown(sprites.size());
    for (const engine::UiDrawItem& item : items) {
        if (!item.image || !item.rect) continue;
        auto found = std::find(sprites.begin(), sprites.end(), item.image->sprite());
        if (found == sprites.end()) continue;
        const engine::UiMatrix& m = item.screen;
        glm::vec2 pixels{std::numeric_limits<float>::infinity()};
        // Straight on screen: each local axis maps onto a screen axis alone. The aspect a
        // picture keeps only makes it smaller than its rectangle.
        if (m.b == 0 && m.c == 0)
            pixels = {std::abs(item.local.width * m.a), std::abs(item.local.height * m.d)};
        bool scaled = ScaledBelowCanvas(item.rect->gameObject().transform());
        std::optional<PictureShown>& entry =
            shown[static_cast<std::size_t>(found - sprites.begin())];
        if (entry)
            *entry = {glm::max(entry->pixels, pixels), entry->scaled || scaled};
        else
            entry = PictureShown{pixels, scaled};
    }
    return shown;
}

int UnreadLevels(glm::ivec2 texels, glm::vec2 shown) {
    int levels = 0;
    while ((texels.x >> (levels + 1)) >= std::max(shown.x, 1.0f) &&
           (texels.y >> (levels + 1)) >= std::max(shown.y, 1.0f))
        ++levels;
    return levels;
}

}  // namespace render
