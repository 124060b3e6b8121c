/*
 * Keeps an image's fill settings within range as they are set, so the stored values can be read
 * without checks.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

int Image::MaxFillOrigin(FillMethod method) {
    return method == FillMethod::Horizontal || method == FillMethod::Vertical ? 1 : 3;
}

void Image::SetFillMethod(FillMethod method) {
    fillMethod_ = method;
    // Only the upper bound can be broken, as a stored origin is never negative: origin 3 becomes 1
    // when a radial fill turns horizontal.
    fillOrigin_ = std::min(fillOrigin_, MaxFillOrigin(method));
}

void Image::SetFillOrigin(int origin) {
    // The limit is that of the current method, so set the method first: 3 given under Vertical is
    // stored as 1.
    int max = MaxFillOrigin(fillMethod_);
    if (origin < 0 || origin > max) {
        int clamped = std::clamp(origin, 0, max);
        Log::Warning("Image \"" + gameObject().name() + "\": fill origin " +
                     std::to_string(origin) + " is outside 0.." + std::to_string(max) +
                     " for its fill method; using " + std::to_string(clamped));
        origin = clamped;
    }
    fillOrigin_ = origin;
}

void Image::SetFillAmount(float amount) {
    // Progress ratios such as 0 / 0 must not leave the bar undefined.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine
