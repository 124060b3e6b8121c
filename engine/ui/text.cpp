/*
 * Holds a label's text and gives it out as plain text or styled runs, going through RichText when
 * tags are on. Changing the text of a shown object also emits a trace event.
 */
#include "engine/ui/text.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Text::SetFontSize(float size) {
    // Negated so that NaN is refused too.
    if (!(size > 0)) {
        Log::Warning("Text \"" + gameObject().name() + "\": font size " + std::to_string(size) +
                     " is not above 0; keeping " + std::to_string(fontSize_));
        return;
    }
    fontSize_ = size;
}

void Text::SetText(std::string text) {
    // Setting the same text again emits no event.
    if (text == text_) return;
    text_ = std::move(text);
    // As for showing and hiding: nothing while a scene is built, hidden or destroyed.
    if (!Trace::Active() || !awakened() || destroyed()) return;
    const GameObject& object = gameObject();
    const RectTransform* rect = RectTransform::Of(object);
    // A missing RectTransform does not stop the event; one being destroyed does.
    if (!object.activeInHierarchy() || (rect && rect->destroying())) return;
    Trace::Emit("ui", {{"name", object.name()}, {"text", text_}});
}

std::string Text::plainText() const {
    return richText_ ? RichText::Strip(text_) : text_;
}

std::vector<TextRun> Text::runs() const {
    if (!richText_) {
        // Matches the markup path, which also gives no runs for empty text.
        if (text_.empty()) return {};
        TextRun run;
        run.text = text_;
        run.color = color();
        return {run};
    }
    return RichText::Parse(text_, color());
}

}  // namespace engine
