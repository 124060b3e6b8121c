/*
 * Counts a text widget from the value on screen to a currency's new balance. OnEnable shows the
 * balance and subscribes to changes; each change stores the new target and restarts the routine
 * from whatever is shown by then. OnDisable ends the subscription.
 */
#include "kova_sdk/currency_tracker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "kova_sdk/currency.h"

namespace KOVA {
namespace {

// The number of shown steps; scene data that gives no positive times shows the end at once.
int StepCount(float timeToAnimate, float stepTime) {
    // The negated tests also turn away NaN, which a plain "<= 0" would let through.
    if (!(timeToAnimate > 0) || !(stepTime > 0)) return 0;
    // 1 s at 0.05 s gives 20 steps. The clamp keeps the cast within int.
    double steps = std::nearbyint(static_cast<double>(timeToAnimate) / stepTime);
    return static_cast<int>(std::clamp(steps, 0.0, 1e6));
}

}  // namespace

void CurrencyTracker::OnEnable() {
    savedValue = displayValue = Currency::Balance(currencyType);
    Show();
    StopCount();
    // The callback tests this reference, so it does nothing once the tracker is gone.
    engine::Ref<CurrencyTracker> self(this);
    listener_ = Currency::coinMan().AddListner_BalanceChanged(currencyType, [self] {
        if (self) self->OnCoinChange();
    });
}

void CurrencyTracker::OnDisable() {
    if (listener_ != 0) Currency::coinMan().RemoveListner_BalanceChanged(currencyType, listener_);
    listener_ = 0;
}

void CurrencyTracker::OnCoinChange() {
    savedValue = Currency::Balance(currencyType);
    StopCount();
    runningTextRoutine = StartCoroutine(TextRoutine());
}

engine::Routine CurrencyTracker::TextRoutine() {
    double start = engine::Time::realtimeSinceStartup();
    const int n = StepCount(timeToAnimate, stepTime);
    const float step = n > 0 ? timeToAnimate / static_cast<float>(n) : 0.0f;
    // Taken as double because the difference of two ints can overflow.
    const double diff = static_cast<double>(savedValue) - displayValue;
    const int from = displayValue;
    for (int i = 0; i < n; ++i) {
        while (pauseExternal) {
            co_await engine::NextFrame();
            // Moves the start along with each held frame, so paused time does not count as
            // progress.
            start += engine::Time::deltaTime();
        }
        co_await engine::WaitForSeconds(step);
        // Progress comes from the clock, not from i, so late frames do not stretch the count. From
        // 100 to 200 over 1 s, 0.25 s shows 125.
        double t =
            std::clamp((engine::Time::realtimeSinceStartup() - start) / timeToAnimate, 0.0, 1.0);
        // nearbyint rounds halves to the even neighbour.
        displayValue = from + static_cast<int>(std::nearbyint(t * diff));
        Show();
    }
    // Lands exactly on the balance, and is the only update when there are no steps.
    displayValue = savedValue;
    Show();
}

void CurrencyTracker::Show() {
    if (coinDisplayText) coinDisplayText->SetText(std::to_string(displayValue));
}

void CurrencyTracker::StopCount() {
    if (runningTextRoutine.running()) StopCoroutine(runningTextRoutine);
    runningTextRoutine = {};
}

}  // namespace KOVA
