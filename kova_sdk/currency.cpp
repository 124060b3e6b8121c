/*
 * Sends balance reads and changes for the stock currencies to one shared manager.
 */
#include "kova_sdk/currency.h"

#include "sdk/special_build_manager.h"

namespace KOVA {

CurrencyManager<CurrencyType>& Currency::coinMan() {
    if (!_coinMan) {
        _coinMan = std::make_unique<CurrencyManager<CurrencyType>>();
        // Both currencies must be set up before other calls reach the manager, which would
        // register them with 0 and keep that.
        _coinMan->EnsureInit(CurrencyType::CASH, SpecialBuildManager::initialCoinBonus());
        _coinMan->EnsureInit(CurrencyType::LVL, 1);
    }
    return *_coinMan;
}

int Currency::Balance(CurrencyType type) {
    return coinMan().GetBalance(type);
}

void Currency::Transaction(CurrencyType type, int value) {
    if (value < 0 && SpecialBuildManager::disableCoinReduction()) return;
    coinMan().ChangeBy(type, value);
}

}  // namespace KOVA
