/*
 * Puts a single text label on a canvas of its own and returns the canvas, not the label, so the
 * caller holds the root of everything built here.
 */
#include "game/scenes/level_notice.h"

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scenes/ui_parts.h"

engine::GameObject& LevelNotice::Build(const std::string& text) {
    engine::GameObject& canvas = UiParts::Canvas("NoticeCanvas");
    engine::GameObject& label = engine::CreateGameObject("Notice", &canvas.transform());
    auto& rect = label.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({1000, 200});
    auto& widget = label.AddComponent<engine::Text>();
    widget.SetText(text);
    widget.SetFontSize(64);
    return canvas;
}
