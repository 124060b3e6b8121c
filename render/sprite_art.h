#pragma once
// Small pictures drawn in code into a square of a texture, so the UI needs no image files.
#include "engine/graphics/texture.h"

namespace render {

// Each fills the `side` x `side` square whose lower-left texel is (x, y); texels outside the
// shape become clear, edges are smoothed over one texel.
void DrawCoin(engine::Texture& texture, int x, int y, int side);
// White, fading from opaque at the centre to clear at the rim: a particle.
void DrawSpot(engine::Texture& texture, int x, int y, int side);
// An opaque white disc.
void DrawDisc(engine::Texture& texture, int x, int y, int side);
// A wrapped present with a ribbon and bow; the same box with its lid flung open.
void DrawGiftBoxClosed(engine::Texture& texture, int x, int y, int side);
void DrawGiftBoxOpened(engine::Texture& texture, int x, int y, int side);
// White light rays fanning out from the centre, fading outwards: tinted behind rewards.
void DrawRays(engine::Texture& texture, int x, int y, int side);

// How far from the middle of a square picture its farthest texel that is not clear lies,
// with the reach of a bilinear read, as a share of half its side (0: not square).
float RoundReach(const engine::Texture& texture);

}  // namespace render
