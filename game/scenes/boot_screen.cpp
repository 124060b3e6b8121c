/*
 * Assembles the boot canvas in a single call, with a backdrop, a star, the title and a loading
 * line whose dots are a separate label.
 */
#include "game/scenes/boot_screen.h"

#include "engine/core/world.h"
#include "game/scenes/ui_parts.h"
#include "game/screens/loading_text.h"

namespace BootScreen {

engine::GameObject& Build() {
    using UiParts::Label;
    // Parent of everything below, so the returned object stands for the whole screen.
    engine::GameObject& canvas = UiParts::Canvas("BootCanvas");
    engine::GameObject& back = UiParts::FullRect("BootBackground", canvas);
    UiParts::Picture(back, "", "panel", true);
    UiParts::Icon("BootStar", canvas, {0, 330}, 220, "star", "gold");
    Label("BootTitle", canvas, {0, 120}, {1000, 200}, "Pirouette", 140);
    Label("Loading", canvas, {0, -300}, {600, 100}, "Loading", 60);
    // The dots sit after the word and grow to the right.
    engine::Text& dots = Label("LoadingDots", canvas, {250, -300}, {200, 100}, "", 60);
    // With a fixed left edge, a new dot leaves the earlier ones in place; centred text would shift
    // them.
    dots.SetAlignment(engine::TextAnchor::MiddleLeft);
    dots.gameObject().AddComponent<LoadingText>();
    return canvas;
}

}  // namespace BootScreen
