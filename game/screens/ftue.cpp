/*
 * Opens the store page named by a settings asset when the player accepts, then hides the prompt
 * and reports the click. Declining hides the prompt and reports nothing.
 */
#include "game/screens/ftue.h"

#include "engine/core/app.h"
#include "engine/resources/resources.h"
#include "game/screens/design_events.h"

void FTUE::Awake() {
    if (yesButton) yesButton->onClick.AddListener([this] { YesButton(); });
    if (noButton) noButton->onClick.AddListener([this] { NoButton(); });
}

void FTUE::YesButton() {
    engine::App::OpenURL(
        engine::Resources::Load<StorePageSettings>(StorePageSettings::kResourcePath).url);
    gameObject().SetActive(false);
    SendDesignEvent("Click:Rating:Level_1");
}

void FTUE::NoButton() {
    gameObject().SetActive(false);
}
