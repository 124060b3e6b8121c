#pragma once
// A sprite (or a plain rectangle) tinted by a colour, optionally drawn only in part (filled).
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Where the fill starts, by method; the image's fillOrigin holds one of these as an int.
enum class OriginHorizontal { Left, Right };
enum class OriginVertical { Bottom, Top };
enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
enum class Origin180 { Bottom, Left, Top, Right };
enum class Origin360 { Bottom, Right, Top, Left };

class Image final : public Behaviour<Image, Graphic> {
  public:
    // Sprite name for the renderer; empty draws a plain rectangle in the colour.
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }

    ImageType type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }

    FillMethod fillMethod() const { return fillMethod_; }
    // Keeps the origin within the new method's range.
    void SetFillMethod(FillMethod method);
    int fillOrigin() const { return fillOrigin_; }
    // 0..1 for the linear methods, 0..3 for the radial ones; others are logged and clamped.
    void SetFillOrigin(int origin);
    // The drawn part, 0..1; values outside are clamped and NaN counts as 0.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }

    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

    static int MaxFillOrigin(FillMethod method);

  private:
    std::string sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine
