#pragma once
// The root of a screen-space UI: lays its rectangle over the whole screen at a scale that
// makes the reference resolution's width (by default) fill the screen's width, or, expanded,
// at the largest scale that shows the whole reference rectangle.
#include "engine/core/component.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class GameObject;

class Canvas final : public Behaviour<Canvas> {
  public:
    static constexpr Vector2 kReferenceResolution{1080, 1920};

    Vector2 referenceResolution() const { return referenceResolution_; }
    // Sizes below one pixel are refused with a warning.
    void SetReferenceResolution(Vector2 resolution);
    // 0 scales by the width, 1 by the height, between them a blend in log space.
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float match);
    // Expanded, the reference rectangle fits the screen whatever its shape (the match is
    // then unused); the canvas grows beyond it along the screen's longer side.
    bool expand() const { return expand_; }
    void SetExpand(bool expand) { expand_ = expand; }
    // Canvases draw (and take hits) in ascending order; ties by creation.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Screen pixels per canvas unit for the current screen size.
    float scaleFactor() const;
    // A canvas under another UI object is part of that UI and is laid out like any child.
    bool isRootCanvas() const;

    static Canvas* Of(const GameObject& object);

    // Places the canvas rectangle over the screen (centred, scaled; sized screen / scale).
    void Fit() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    Vector2 referenceResolution_ = kReferenceResolution;
    float matchWidthOrHeight_ = 0;
    bool expand_ = false;
    int sortingOrder_ = 0;
};

}  // namespace engine
