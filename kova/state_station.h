#pragma once
// A light state machine: allowed (from, to) pairs with an action each, and one event raised
// on every switch.
#include <map>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/log.h"
#include "kova/callback_list.h"
#include "kova/enum_names.h"

namespace KOVA {

template <class T>
class StateStation {
  public:
    explicit StateStation(T initial) : _current(initial) {}

    T currentState() const { return _current; }
    void setCurrentState(T state) { _current = state; }

    // Raised with the state left and the state entered.
    Event<T, T> onTransition;

    // Registering a pair again adds to its action.
    void Transition(T fromState, T toState, CallbackList::Callback action = nullptr) {
        transitions[fromState][toState].Add(std::move(action));
    }

    void Set(T newState) {
        auto from = transitions.find(_current);
        if (from == transitions.end() || !from->second.count(newState)) {
            engine::Log::Error("Transition " + Name(_current) + " => " + Name(newState) +
                               " not defined");
            return;
        }
        T previous = _current;
        _current = newState;
        CallbackList action = from->second.at(newState);  // the action may add pairs
        action.Run();
        onTransition.Invoke(previous, newState);
    }

    std::map<T, std::map<T, CallbackList>> transitions;

  private:
    static std::string Name(T state) {
        if constexpr (std::is_enum_v<T>)
            return EnumText(state);
        else
            return std::to_string(state);
    }

    T _current;
};

}  // namespace KOVA
