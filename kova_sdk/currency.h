#pragma once
// The stock currencies, with the special build's starting cash and free spending.
#include <memory>

#include "kova_sdk/currency_manager.h"
#include "kova_sdk/currency_type.h"

namespace KOVA {

class Currency {
  public:
    // Made on first use: CASH starts at the build's coin bonus, LVL at 1.
    static CurrencyManager<CurrencyType>& coinMan();
    static int Balance(CurrencyType type);
    // Spends are ignored in builds that disable coin reduction; a refused spend is silent.
    static void Transaction(CurrencyType type, int value);

    // Forgets the process-wide state, as a fresh launch would.
    static void ResetState() { _coinMan.reset(); }

  private:
    static inline std::unique_ptr<CurrencyManager<CurrencyType>> _coinMan;
};

}  // namespace KOVA
