#pragma once
// What a renderer draws of the UI, in drawing order.
#include <vector>

#include "engine/ui/ui_matrix.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Image;
class RectTransform;
class Text;
class World;

struct UiDrawItem {
    const RectTransform* rect = nullptr;
    UiMatrix screen;               // local units to screen pixels
    UiRect local;                  // the object's rectangle in local units
    const Image* image = nullptr;  // enabled graphics only
    const Text* text = nullptr;
};

// Every active UI object of the active root canvases, canvases by sorting order, each tree
// parent first and children in sibling order. Subtrees scaled to 0 are left out.
std::vector<UiDrawItem> CollectUiDrawList(World& world);

}  // namespace engine
