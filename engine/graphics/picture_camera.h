#pragma once
// A camera that draws chosen objects into a named picture, which UI images then show by
// sprite name: an item's tile picture (drawn once) or a live view such as a shop's preview
// figure (drawn every frame while the camera is active). Headless runs draw nothing.
//
// The subjects are drawn with their children; `show` lists objects drawn even while they
// are inactive (a costume piece not worn), `hide` objects left out. The subjects never
// appear in the main view. The camera frames the bounds of `focus` (the subjects when
// empty; measured as if shown, even when hidden), looking along `viewDirection` in the
// first subject's own axes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/graphics/color.h"
#include "engine/graphics/material.h"

namespace engine {

class PictureCamera final : public Behaviour<PictureCamera> {
  public:
    // One material drawn in place of another in this picture only.
    struct MaterialSwap {
        std::shared_ptr<Material> from;
        std::shared_ptr<Material> to;
    };

    std::string pictureName;
    std::vector<Ref<GameObject>> subjects;
    std::vector<Ref<GameObject>> show;
    std::vector<Ref<GameObject>> hide;
    std::vector<Ref<GameObject>> focus;
    std::vector<MaterialSwap> swaps;

    int width = 256;
    int height = 256;
    Vector3 viewDirection{0, 0, -1};
    float fieldOfView = 24;  // vertical, degrees
    // The framed bounds' sphere fills this share of the picture's height.
    float fill = 0.85f;
    // Framing never comes closer than a sphere of this radius, so tiny pieces keep context.
    float smallestRadius = 0.1f;
    Color background = Color::clear();
    // Drawn every frame while active; otherwise drawn once and kept under its name.
    bool live = false;
};

}  // namespace engine
