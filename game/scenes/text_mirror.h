#pragma once
// A text that shows what another text shows, for a figure drawn in two places (the coin
// balance on the HUD and in the shop that covers it).
#include "engine/core/component.h"
#include "engine/ui/text.h"

class TextMirror final : public engine::Behaviour<TextMirror> {
  public:
    engine::Ref<engine::Text> source;

    void OnEnable() override;
    void LateUpdate() override;

  private:
    void Copy();
};
