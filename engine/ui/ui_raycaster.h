#pragma once
// Finds the UI object a screen point lands on, and the handlers a pointer event goes to.
#include "engine/ui/ui_rect.h"

namespace engine {

class Component;
class RectTransform;
class World;

class UiRaycaster {
  public:
    // The topmost object under the point that takes hits (an enabled graphic with
    // raycastTarget, or an enabled pointer handler) among the active root canvases; null
    // when none. Topmost is drawn last: a higher canvas sorting order, a later sibling, a
    // child over its parent. A subtree scaled to 0 takes no hits.
    static RectTransform* Raycast(World& world, Vector2 screenPoint);

    // From `target` up through its UI parents, the first enabled handler of the kind.
    static Component* DownHandlerFor(const RectTransform* target);
    static Component* ClickHandlerFor(const RectTransform* target);
};

}  // namespace engine
