#pragma once
// Builds the screens of the rewards and the wardrobe into the level scene's placeholder
// panels: the gift screen, the store panel with the daily gift and reminder question, the
// gift tutorial, the rating, coin and enough-coins prompts, the wardrobe shop (tabs, item
// grids, action buttons) and its preview figure. Objects are named so scenarios can click
// them.
class LevelManager;

class ShopBuilder {
  public:
    // Call after the director's placeholder panels exist (LevelHud::Build).
    static void Build(LevelManager& director);
};
