#pragma once
// The game's font atlas (its faces and the pictograms the sprite catalogue names) baked on
// a thread of its own, so the window can open meanwhile; FrameRenderer::Init takes it.
#include <memory>

#include "engine/core/background_task.h"
#include "render/font_atlas.h"

namespace render {

class GameFontBake {
  public:
    // Reads the catalogue on the calling thread, then starts baking.
    GameFontBake();

    // Waits for the atlas: never null (the pictures alone when no face reads). Once.
    std::unique_ptr<FontAtlas> Take();

    // The same on the calling thread.
    static std::unique_ptr<FontAtlas> BakeNow();

  private:
    std::unique_ptr<FontAtlas> atlas_;
    // Joined before the atlas goes.
    engine::BackgroundTask task_;
};

}  // namespace render
