#pragma once
// Binds a button's click to an operation of a screen component, for as long as the
// component lives.
#include "engine/core/object.h"
#include "engine/ui/button.h"

template <class Screen>
void ListenTo(const engine::Ref<engine::Button>& button, Screen& screen,
              void (Screen::*handler)()) {
    if (!button) return;
    engine::Ref<Screen> self = &screen;
    button->onClick.AddListener([self, handler] {
        if (self) (self.get()->*handler)();
    });
}
