#pragma once
// Shows one stock currency's balance in a text widget and counts up or down to a new one.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "kova_sdk/currency_type.h"

namespace KOVA {

class CurrencyTracker : public engine::Behaviour<CurrencyTracker> {
  public:
    engine::Ref<engine::Text> coinDisplayText;
    CurrencyType currencyType = CurrencyType::CASH;
    float timeToAnimate = 1;
    // Nominal time between two shown values.
    float stepTime = 0.05f;
    int savedValue = 0;
    int displayValue = 0;
    // While true the count holds.
    bool pauseExternal = false;
    engine::RoutineHandle runningTextRoutine;

    void OnEnable() override;
    void OnDisable() override;
    void OnCoinChange();
    engine::Routine TextRoutine();

  private:
    void Show();
    void StopCount();
    int listener_ = 0;
};

}  // namespace KOVA
