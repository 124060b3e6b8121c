/*
 * Flattens the UI trees into one list in drawing order. Each active root canvas is fitted to the
 * screen and its tree walked depth first, every visited object handing its matrix and rectangle
 * down to its children.
 */
#include "engine/ui/ui_draw_list.h"

#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

void Visit(const Transform& t, const UiMatrix& above, const UiRect& outer,
           std::vector<UiDrawItem>& out) {
    const GameObject& object = t.gameObject();
    if (!object.activeInHierarchy()) return;
    const RectTransform* rect = RectTransform::Of(object);
    // Ends the whole branch: children are laid out in this object's rectangle.
    if (!rect) return;
    Vector3 scale = t.localScale();
    if (scale.x == 0 || scale.y == 0) return;
    UiDrawItem item;
    item.rect = rect;
    item.local = rect->Layout(outer);
    item.screen = above * UiMatrix::Local(t);
    for (const RectTransform::Part& part : rect->parts()) {
        const Graphic* graphic = part.graphic;
        if (!graphic || graphic->destroyed() || !graphic->enabled()) continue;
        // The first enabled image and the first enabled text win; one item can hold both.
        if (typeid(*graphic) == typeid(Image) && !item.image)
            item.image = static_cast<const Image*>(graphic);
        else if (typeid(*graphic) == typeid(Text) && !item.text)
            item.text = static_cast<const Text*>(graphic);
    }
    // Objects with neither image nor text are listed too.
    out.push_back(item);
    // Children get references to these locals, not to elements of out, which move when the vector
    // grows.
    UiMatrix m = item.screen;
    UiRect own = item.local;
    for (const Transform* child : t.children()) Visit(*child, m, own, out);
}

}  // namespace

std::vector<UiDrawItem> CollectUiDrawList(World& world) {
    std::vector<UiDrawItem> out;
    auto* registry = world.FindService<CanvasRegistry>();
    if (!registry) return out;
    for (Canvas* canvas : registry->RootCanvases()) {
        if (!canvas->isActiveAndEnabled()) continue;
        // Fitted on every call, so a new screen size or scale setting counts before the tree is
        // laid out.
        canvas->Fit();
        Visit(canvas->transform(), UiMatrix{}, UiRect{}, out);
    }
    return out;
}

}  // namespace engine
