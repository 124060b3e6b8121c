#pragma once
// Integer balances, one per value of an enumeration, each kept in its own stored setting
// under "BALANCE_<enumeration>_<value>", never going below 0, with listeners per currency.
#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "kova/callback_list.h"
#include "kova/enum_names.h"
#include "kova/hard_data.h"

namespace KOVA {

// The enumeration's full name as stored keys spell it: namespaces joined by '.'.
template <class E>
std::string EnumTypeFullName() {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(E).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(E).name();
    std::free(demangled);
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at))
        name.replace(at, 2, ".");
    return name;
}

template <class T_enum>
requires std::is_enum_v<T_enum>
class CurrencyManager {
  public:
    class CurrencyNatural {
      public:
        CurrencyNatural(T_enum ID, int initValue, std::function<void()> onChange)
            : id(ID),
              idText(EnumText(ID)),
              hardDataID("BALANCE_" + EnumTypeFullName<T_enum>() + "_" + idText),
              initialValue(initValue) {
            onBalanceChanged.Subscribe(std::move(onChange));
        }
        CurrencyNatural(const CurrencyNatural&) = delete;
        CurrencyNatural& operator=(const CurrencyNatural&) = delete;

        T_enum id;
        std::string idText;
        std::string hardDataID;
        // Raised after every store of the balance.
        Event<> onBalanceChanged;
        int initialValue;

        int balance() { return Setting().value(); }
        // Stores even an unchanged value, and announces it.
        void SetBalance(int value) {
            Setting().SetValue(value);
            onBalanceChanged.Invoke();
        }
        // A spend may bring the balance to 0, never below; a gain must fit the balance.
        bool IsChangeValid(int value) {
            std::int64_t now = balance();
            if (value >= 0) return now + value <= std::numeric_limits<int>::max();
            return now >= -static_cast<std::int64_t>(value);
        }
        void ChangeValueBy(int value) {
            if (IsChangeValid(value)) SetBalance(balance() + value);
        }

      private:
        HardData<int>& Setting() {
            if (!_balance) _balance.emplace(hardDataID, initialValue);
            return *_balance;
        }
        std::optional<HardData<int>> _balance;
    };

    CurrencyManager() = default;
    // Each currency's relay points back at its manager.
    CurrencyManager(const CurrencyManager&) = delete;
    CurrencyManager& operator=(const CurrencyManager&) = delete;

    std::map<T_enum, CurrencyNatural> naturals;
    std::map<T_enum, Event<>> balanceChangeEvents;

    // An existing currency keeps its initial value.
    void EnsureInit(T_enum id, int ini = 0) {
        if (naturals.count(id)) return;
        balanceChangeEvents.try_emplace(id);
        naturals.try_emplace(id, id, ini, [this, id] {
            auto it = balanceChangeEvents.find(id);
            if (it != balanceChangeEvents.end() && !it->second.empty()) it->second.Invoke();
        });
    }
    // Returns the id to remove the listener with.
    int AddListner_BalanceChanged(T_enum id, std::function<void()> onChange) {
        EnsureInit(id, 0);
        return balanceChangeEvents[id].Subscribe(std::move(onChange));
    }
    void RemoveListner_BalanceChanged(T_enum id, int listener) {
        EnsureInit(id, 0);
        balanceChangeEvents[id].Unsubscribe(listener);
    }
    // False, with nothing stored or announced, for a spend larger than the balance.
    bool ChangeBy(T_enum id, int change) {
        EnsureInit(id, 0);
        CurrencyNatural& natural = naturals.at(id);
        if (!natural.IsChangeValid(change)) return false;
        natural.ChangeValueBy(change);
        return true;
    }
    int GetBalance(T_enum id) {
        EnsureInit(id, 0);
        return naturals.at(id).balance();
    }
};

}  // namespace KOVA
