#pragma once
// A text label. The text keeps its rich-text tags for the renderer; plainText() is what a
// reader sees.
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

#include "engine/graphics/text_anchor.h"

namespace engine {

class Text final : public Behaviour<Text, Graphic> {
  public:
    const std::string& text() const { return text_; }
    // A change while the widget is shown is traced: {"ev":"ui","name":..,"text":..}.
    void SetText(std::string text);
    // In canvas units; a size that is not above 0 is logged and refused.
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    // Off: tags are shown as they are written.
    bool richText() const { return richText_; }
    void SetRichText(bool rich) { richText_ = rich; }

    std::string plainText() const;
    // Runs to draw, styled from the tags on top of the text's colour.
    std::vector<TextRun> runs() const;

  private:
    std::string text_;
    float fontSize_ = 36;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool richText_ = true;
};

}  // namespace engine
