/*
 * Searches the draw list from its end for an item that hides the window, and counts doubtful cases
 * as not covering, since a missed cover only costs extra drawing.
 */
#include "render/ui_cover.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "render/ui_mesh_builder.h"

namespace render {
namespace {

bool Covers(const engine::UiDrawItem& item, glm::vec2 size) {
    const engine::Image* image = item.image;
    if (!image || !item.rect || !image->sprite().empty()) return false;
    // As drawn: a button that takes no clicks is dimmed see-through.
    if (DrawnImageColor(item).a < 1) return false;
    if (image->type() == engine::ImageType::Filled) return false;
    // A turned or skewed rectangle could have bounds that span the window while its own corners
    // leave gaps.
    if (item.screen.b != 0 || item.screen.c != 0) return false;
    engine::UiRect r = item.screen.Bounds(item.local);
    return r.xMin() <= 0 && r.yMin() <= 0 && r.xMax() >= size.x && r.yMax() >= size.y;
}

}  // namespace

std::optional<std::size_t> LastCover(const std::vector<engine::UiDrawItem>& items, glm::vec2 size) {
    // The index is tested before it is decremented, so the unsigned count stops after item 0.
    for (std::size_t i = items.size(); i-- > 0;)
        if (Covers(items[i], size)) return i;
    return std::nullopt;
}

}  // namespace render
