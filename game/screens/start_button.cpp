/*
 * Forwards the press itself, without waiting for the release.
 */
#include "game/screens/start_button.h"

#include "game/screens/level_start.h"

void StartButton::OnPointerDown(const engine::PointerEventData&) {
    if (levelStart) levelStart->OnStartClick();
}
