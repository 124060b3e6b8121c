/*
 * Animates a bar's fill and label up to a target value. LoadValue either shows the value at once
 * or sets the start value, target, time span and start time, which ProgressRoutine and Step read
 * every frame until the span is over. These fields are shared, so a new load during an animation
 * redirects the running routine instead of starting a second one.
 */
#include "kova/bar_ui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "kova/centralizer.h"

namespace KOVA {

std::string BarUI::FormatNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7G", static_cast<double>(value + 0.0f));  // no "-0"
    return text;
}

void BarUI::Start() {
    if (barImage) {
        barImage->SetType(engine::ImageType::Filled);
        barImage->SetFillMethod(fillMethod);
        barImage->SetFillOrigin(fillOrigin);
    }
    // UpdateText shows or hides the label through this reference and leaves its active state alone
    // while it is empty.
    if (barText) barTextObj = &barText->gameObject();
}

void BarUI::Fill(float amount) {
    if (barImage) barImage->SetFillAmount(amount);
}

void BarUI::Step(bool textRounding) {
    float now = engine::Time::time();
    // A span of 0 counts as finished, which also avoids dividing by it. Going from 20 to 60, half
    // the span gives 40.
    float progress = timeSpan > 0 ? std::clamp((now - startTime) / timeSpan, 0.0f, 1.0f) : 1.0f;
    valueVisible = valueInitial + (valueTarget - valueInitial) * progress;
    Fill(valueVisible / valueMax);
    if (now > lastTextUpdateTime + textUpdateInterval) {
        UpdateText(valueVisible, valueMax, textRounding);
        lastTextUpdateTime = now;
    }
}

void BarUI::LoadValue(float targetValue, float maxValue, bool instant, bool textRounding,
                      std::function<void()> onExpectedToBeDone) {
    // Written as a negation so that NaN is refused too.
    if (!(maxValue > 0)) {
        // Nothing to fill against: the bar and its completion would never settle.
        engine::Log::Error("BarUI: the maximum of " + gameObject().name() +
                           " must be above 0, not " + FormatNumber(maxValue));
        return;
    }
    if (!instant && targetValue >= valueVisible) {
        // Brings an unfinished animation up to the current time, so the new one starts where the
        // bar should be now.
        if (valueVisible < valueTarget) Step(textRounding);
        valueInitial = valueVisible;
        valueTarget = targetValue;
        valueMax = maxValue;
        // The time follows the share of the bar to fill: going from 0 to 50 of 200 at 100 per cent
        // per second takes 0.25 s.
        timeSpan = (targetValue / maxValue - valueVisible / maxValue) * 100 / perCentPerSec;
        startTime = engine::Time::time();
        lastTextUpdateTime = -100000;
        if (onExpectedToBeDone)
            Centralizer::Add_DelayedMonoAct(this, std::move(onExpectedToBeDone), timeSpan + 0.01f);
        if (!runningRoutine.running())
            runningRoutine = StartCoroutine(ProgressRoutine(textRounding));
        return;
    }
    valueTarget = targetValue;
    valueMax = maxValue;
    Fill(targetValue / maxValue);
    UpdateText(targetValue, maxValue, textRounding);
    valueVisible = targetValue;
    // A routine left running would draw its intermediate values over the one just shown.
    if (runningRoutine.running()) StopCoroutine(runningRoutine);
    runningRoutine = {};
    if (onExpectedToBeDone) onExpectedToBeDone();
}

engine::Routine BarUI::ProgressRoutine(bool textRounding) {
    // Reads the fields every frame, so a new load during the animation carries on from here.
    while (engine::Time::time() < startTime + timeSpan) {
        Step(textRounding);
        co_await engine::NextFrame();
    }
    // The last Step normally falls short of the end, so the exact target is set here and the label
    // is written regardless of its interval.
    valueVisible = valueTarget;
    Fill(valueVisible / valueMax);
    UpdateText(valueVisible, valueMax, textRounding);
    runningRoutine = {};
}

void BarUI::UpdateText(float visibleProgress, float maxProgress, bool rounding) {
    if (rounding) {
        visibleProgress = std::nearbyint(visibleProgress);
        maxProgress = std::nearbyint(maxProgress);
    }
    switch (textStyle) {
        case BarTextStyle::RATIO:
        case BarTextStyle::NUMBER: {
            if (barTextObj && !barTextObj->activeSelf()) barTextObj->SetActive(true);
            std::string text = FormatNumber(visibleProgress);
            if (textStyle == BarTextStyle::RATIO) text += "/" + FormatNumber(maxProgress);
            if (barText) barText->SetText(text);
            return;
        }
        case BarTextStyle::NONE:
            if (barTextObj && barTextObj->activeSelf()) barTextObj->SetActive(false);
            return;
    }
    throw std::invalid_argument("Undefined style");
}

}  // namespace KOVA
