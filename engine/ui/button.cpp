/*
 * Plays the shared cue and then runs the listeners for a click.
 */
#include "engine/ui/button.h"

#include "engine/audio/sound.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) {
    // Checked at the release, so a button disabled during the press stays silent.
    if (!IsInteractable()) return;
    if (!Sound::buttonCue().empty()) Sound::Play(Sound::buttonCue(), *this);
    onClick.Invoke();
}

void Button::Awake() {
    if (!RectTransform::Of(gameObject())) gameObject().AddComponent<RectTransform>();
}

}  // namespace engine
