/*
 * Each frame Update turns the engine time into a blend weight through WeightAt and gives the
 * resulting colour to the material of each listed renderer, so they all glow in step.
 */
#include "game/run/hdr_color_blink.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/graphics/material.h"

float HDRColorBlink::WeightAt(float time) const {
    // Written as a negation so that a NaN period is caught as well.
    if (!(period > 0)) return 0;
    float q = time / period;
    // With period 2, time 2.5 gives phase 0.25 and weight 0.5, and time 3 gives phase 0.5 and
    // weight 1, the low colour.
    float phase = q - std::trunc(q);
    return phase < 0.5f ? 2 * phase : 2 * (1 - phase);
}

void HDRColorBlink::Update() {
    if (!(period > 0) && !warned_) {
        engine::Log::Warning("HDRColorBlink on '" + gameObject().name() +
                             "' has a period that is not positive; it glows steadily");
        warned_ = true;
    }
    engine::Color glow = engine::Color::Lerp(highColor, lowColor, WeightAt(engine::Time::time()));
    for (const auto& entry : renderers)
        if (engine::Renderer* renderer = entry.get())
            if (auto material = renderer->material())
                material->SetColor(engine::Material::kEmissionColor, glow);
}
