/*
 * Each state's number leads to a SwitchBoard with its objects, outgoing transitions and callbacks.
 * States have to be added first, as adding a transition or callback to a state without a board
 * only logs an error. SetInitialSwitches then applies the starting state, and SwitchState changes
 * the current state and the active objects before it runs the exit, transition and entry
 * callbacks, in that order.
 */
#pragma once
// A state machine over an enumeration whose states own the scene objects active in them,
// with entry, exit and transition callbacks, and a narrowed view for other components.
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "kova/callback_list.h"
#include "kova/enum_names.h"

namespace KOVA {

// What other components may do with a machine: read it and listen, never switch it.
template <class T>
class IStateMateAccess {
  public:
    // Lets a machine be destroyed through a pointer to this interface.
    virtual ~IStateMateAccess() = default;
    virtual T CurrentState() const = 0;
    virtual void AddStateEntryCallback(T toState, CallbackList::Callback onEntry) = 0;
    virtual void AddStateExitCallback(T fromState, CallbackList::Callback onExit) = 0;
    virtual void AddTranstionCallback(T state, T toState, CallbackList::Callback onTransition) = 0;
};

template <class T>
requires std::is_enum_v<T>
class StateMate : public IStateMateAccess<T> {
  public:
    static constexpr bool ModuleLog = false;

    // One outgoing transition, stored in the board of the state it leaves and keyed there by the
    // state it enters.
    struct TransitionData {
        T fromState;
        T toState;
        CallbackList onTransition;
    };

    struct SwitchBoard {
        std::vector<engine::Ref<engine::GameObject>> activeList;
        std::map<T, TransitionData> transitions;
        CallbackList onEntry;
        CallbackList onExit;
    };

    // With loadEmpties, each value in the enumeration's name table gets an empty board; otherwise
    // states must be added by hand. No object is activated and no callback runs until
    // SetInitialSwitches.
    StateMate(T initial, bool enableDefinedTransitionOnly, bool loadEmpties = false)
        : IsOnlyDefinedTransitionsAllowed(enableDefinedTransitionOnly), _current(initial) {
        if (!loadEmpties) return;
        if constexpr (engine::NamedEnum<T>) {
            for (const auto& entry : engine::NamesOf<T>()) AddEmptyState(Index(entry.value));
        } else {
            engine::Log::Warning(
                "StateMate: the values of this state type have no name table, so no empty "
                "states were added");
        }
    }

    bool logStateSwitches = false;
    // When false, a switch to any state with a board is allowed, and a defined transition still
    // runs its callbacks.
    bool IsOnlyDefinedTransitionsAllowed;

    T CurrentState() const override { return _current; }

    // Keeps a board that already exists, so adding a state twice loses nothing.
    void AddEmptyState(int state) { switchBoardDictionary.try_emplace(state); }

    // Creates the board if needed and appends to its list, so repeated calls for one state add up.
    void AddStateWithEnableList(
        T state, const std::vector<engine::Ref<engine::GameObject>>& activeList = {}) {
        auto& board = switchBoardDictionary[Index(state)];
        board.activeList.insert(board.activeList.end(), activeList.begin(), activeList.end());
    }

    // Only the state being left needs a board here; SwitchState checks the target's. A pair
    // defined twice is refused and its new callback dropped, so further callbacks go through
    // AddTranstionCallback.
    void AddTransition(T state, T toState, CallbackList::Callback onTransition = nullptr) {
        SwitchBoard* board = Board(state);
        if (!board) return;
        if (board->transitions.count(toState)) {
            engine::Log::Error("Transition Already Exists " + EnumText(state) + "=>" +
                               EnumText(toState));
            return;
        }
        TransitionData data{state, toState, {}};
        data.onTransition.Add(std::move(onTransition));
        board->transitions.emplace(toState, std::move(data));
    }

    void AddStateEntryCallback(T toState, CallbackList::Callback onEntry) override {
        if (SwitchBoard* board = Board(toState)) board->onEntry.Add(std::move(onEntry));
    }

    void AddStateExitCallback(T fromState, CallbackList::Callback onExit) override {
        if (SwitchBoard* board = Board(fromState)) board->onExit.Add(std::move(onExit));
    }

    // Adds to an existing transition and never defines one, so listening cannot widen the set of
    // allowed switches.
    void AddTranstionCallback(T state, T toState, CallbackList::Callback onTransition) override {
        SwitchBoard* board = Board(state);
        if (!board) return;
        auto it = board->transitions.find(toState);
        if (it == board->transitions.end()) {
            engine::Log::Error("Transition doesnt Exists " + EnumText(state) + "=>" +
                               EnumText(toState));
            return;
        }
        it->second.onTransition.Add(std::move(onTransition));
    }

    // Applies the current state once: its objects only, then its entry callbacks.
    // A current state without a board is a programming error: std::out_of_range.
    void SetInitialSwitches() {
        SwitchBoard& board = CurrentBoard();
        EnableCurrentGameObjectsOnly(Index(_current));
        board.onEntry.Run();
    }

    // Returns false with the state unchanged when the switch is refused. Switching to the current
    // state is no special case: if allowed, its exit and entry callbacks run again. Throws when
    // the current state has no board.
    bool SwitchState(T toState) {
        SwitchBoard& board = CurrentBoard();
        auto transition = board.transitions.find(toState);
        bool defined = transition != board.transitions.end();
        // This refusal is silent, unlike the one for a target without a board, so callers should
        // look at the result.
        if (IsOnlyDefinedTransitionsAllowed && !defined) return false;
        // Checked before anything changes, so a refused switch never leaves it half done.
        if (!switchBoardDictionary.count(Index(toState))) {
            engine::Log::Error(EnumText(toState) + " state dont exist");
            return false;
        }
        // Copies: a callback may add callbacks or transitions while the switch runs.
        CallbackList onExit = board.onExit;
        CallbackList onTransition;
        if (defined) onTransition = transition->second.onTransition;
        T previous = _current;
        // Changed before the callbacks run, so even an exit callback that reads CurrentState gets
        // the new state, with the new state's objects already active.
        _current = toState;
        EnableCurrentGameObjectsOnly(Index(toState));
        onExit.Run();
        onTransition.Run();
        if (logStateSwitches)
            engine::Log::Info("Switching from " + EnumText(previous) + " to " + EnumText(toState));
        // Fetched only now, so an entry callback added by an exit or transition callback of this
        // same switch still runs.
        CallbackList onEntry = switchBoardDictionary.at(Index(toState)).onEntry;
        onEntry.Run();
        return true;
    }

    // An object listed in several states stays active when any of them is current.
    void EnableCurrentGameObjectsOnly(int to_index) {
        // By index: activation hooks may add objects to a state while this runs.
        for (auto& [index, board] : switchBoardDictionary)
            if (index != to_index)
                for (std::size_t i = 0; i < board.activeList.size(); ++i)
                    if (auto* object = board.activeList[i].get()) object->SetActive(false);
        // Activation has to follow the pass above: an object shared by the old and the new state
        // was just switched off there and is switched on again here. In the opposite order it
        // would end up inactive.
        auto it = switchBoardDictionary.find(to_index);
        if (it == switchBoardDictionary.end()) return;
        auto& activeList = it->second.activeList;
        for (std::size_t i = 0; i < activeList.size(); ++i)
            if (auto* object = activeList[i].get()) object->SetActive(true);
    }

    // Being a std::map, it keeps references to boards valid when a callback adds states during a
    // switch.
    std::map<int, SwitchBoard> switchBoardDictionary;

  private:
    // Enumerators with the same value give the same key and so share one board.
    static int Index(T state) { return static_cast<int>(state); }

    // Logs and returns null for a state without a board, which the Add methods turn into doing
    // nothing.
    SwitchBoard* Board(T state) {
        auto it = switchBoardDictionary.find(Index(state));
        if (it != switchBoardDictionary.end()) return &it->second;
        engine::Log::Error(EnumText(state) + " state dont exist");
        return nullptr;
    }

    // Throws where Board returns null, so SetInitialSwitches and SwitchState can use the result
    // unchecked.
    SwitchBoard& CurrentBoard() {
        auto it = switchBoardDictionary.find(Index(_current));
        if (it == switchBoardDictionary.end())
            throw std::out_of_range(EnumText(_current) + " state dont exist");
        return it->second;
    }

    // Set by the constructor and afterwards only by SwitchState, once its checks have passed.
    T _current;
};

}  // namespace KOVA
