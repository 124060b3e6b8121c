/*
 * Steps a label through four strings of dots, moving on whenever more than a quarter second has
 * built up.
 */
#include "game/screens/loading_text.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

void LoadingText::Start() {
    text = GetComponent<engine::Text>();
}

void LoadingText::Update() {
    timer += engine::Time::deltaTime();
    if (timer > 0.25f) {
        if (text) text->SetText(LOADING[static_cast<std::size_t>(pointer % 4)]);
        timer = 0;
        ++pointer;
    }
}
