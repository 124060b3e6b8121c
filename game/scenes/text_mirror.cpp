/*
 * Polls the source on enable and in every LateUpdate, writing only when the two strings differ.
 */
#include "game/scenes/text_mirror.h"

#include "engine/core/game_object.h"

void TextMirror::OnEnable() {
    Copy();
}

void TextMirror::LateUpdate() {
    Copy();
}

void TextMirror::Copy() {
    engine::Text* from = source.get();
    engine::Text* to = gameObject().GetComponent<engine::Text>();
    if (from && to && to->text() != from->text()) to->SetText(from->text());
}
