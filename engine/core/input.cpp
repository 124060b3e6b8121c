/*
 * Turns queued events into state that stays put between snapshots. Feed appends to the queue;
 * Snapshot clears the momentary flags, replays the queue in order and empties it, and the getters
 * read the result. A press and release fed between two snapshots both show as down and up, with
 * held already false.
 */
#include "engine/core/input.h"

#include <algorithm>
#include <set>

namespace engine {
namespace {

struct InputState {
    std::vector<InputEvent> queue;
    bool held = false, down = false, up = false;
    glm::vec2 position{0, 0};
    std::set<std::string> keysHeld, keysDown;
};

InputState state;
// Kept outside InputState so that Reset leaves the observer in place.
std::function<void(const InputEvent&)> feedObserver;

}  // namespace

bool Input::GetMouseButtonDown(int button) {
    // Button 0 is the one tracked; other numbers read as false.
    return button == 0 && state.down;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && state.up;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && state.held;
}
glm::vec3 Input::mousePosition() {
    return {state.position.x, state.position.y, 0};
}
bool Input::GetKey(const std::string& key) {
    return state.keysHeld.count(key) > 0;
}
bool Input::GetKeyDown(const std::string& key) {
    return state.keysDown.count(key) > 0;
}

void Input::Feed(const InputEvent& event) {
    state.queue.push_back(event);
    if (feedObserver) feedObserver(event);
}

void Input::SetFeedObserver(std::function<void(const InputEvent&)> observer) {
    feedObserver = std::move(observer);
}

void Input::Snapshot() {
    // Down and up last for one snapshot, while held, position and keysHeld carry over.
    state.down = state.up = false;
    state.keysDown.clear();
    for (const auto& event : state.queue) {
        switch (event.kind) {
            case InputEvent::Kind::PointerDown:
                state.down = true;
                state.held = true;
                state.position = event.position;
                break;
            case InputEvent::Kind::PointerMove:
                state.position = event.position;
                break;
            case InputEvent::Kind::PointerUp:
                state.up = true;
                state.held = false;
                state.position = event.position;
                break;
            case InputEvent::Kind::KeyDown:
                // insert tells whether the key was new, so a repeated KeyDown for a key still held
                // is not another press.
                if (state.keysHeld.insert(event.key).second) state.keysDown.insert(event.key);
                break;
            case InputEvent::Kind::KeyUp:
                state.keysHeld.erase(event.key);
                break;
        }
    }
    state.queue.clear();
}

void Input::Reset() {
    // Events still waiting in the queue are dropped too.
    state = InputState{};
}

}  // namespace engine
