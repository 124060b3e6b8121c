/*
 * Paints the visible track from surface strips laid along a path. BuildTrackLook handles one
 * surface kind per call, sorts that kind's pieces into chunks by distance, and turns each chunk
 * into one child object of the surface. PaintStrip decides what a piece needs by comparing it with
 * the pieces beside, before and after it, whatever their kind, and StripPainter turns those
 * choices into faces that follow the path.
 */
#include "game/scenes/art/track_look.h"

#include <cmath>
#include <map>

#include "engine/core/world.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "game/scenes/art/mesh_builder.h"

using engine::Color;
using engine::Vector3;

namespace art {
namespace {

// Pieces of look are about this long along the path.
constexpr float kChunkLength = 12;
// Bands across the track every this many units.
constexpr float kBandLength = 2;
constexpr float kLineWidth = 0.16f;
constexpr float kKerbWidth = 0.22f;
constexpr float kKerbHeight = 0.1f;
constexpr float kSkirtDepth = 0.7f;
constexpr float kEps = 1e-4f;

struct Palette {
    Color bandA, bandB, line, skirt, cap;
};

const Palette& PaletteOf(SurfaceKind kind) {
    static const Palette ground{Hex("#FBC4DA"), Hex("#F6A9C8"), Hex("#FFF4F8"), Hex("#C2709A"),
                                Hex("#D9849F")};
    static const Palette ice{Hex("#CDEFFC"), Hex("#E9F9FF"), Hex("#FFFFFF"), Hex("#6FAFD6"),
                             Hex("#8CC6E6")};
    return kind == SurfaceKind::Ice ? ice : ground;
}

// Frost: a smooth mottle of pale blues that neighbouring quads agree on at their corners.
Color Frost(const Vector3& p) {
    // The weights add up to 1, so n stays within -1 to 1 and t within 0 to 1. Only the position
    // counts, so a point shared by two strips gets the same colour.
    float n = std::sin(p.x * 1.7f + p.z * 0.45f) * 0.5f +
              std::sin(p.z * 1.3f - p.x * 2.3f) * 0.35f + std::sin((p.x + p.z) * 4.1f) * 0.15f;
    float t = std::clamp(n * 0.5f + 0.5f, 0.0f, 1.0f);
    return Color::Lerp(Hex("#B5E6FA"), Hex("#F4FCFF"), t);
}

bool Touches(const std::vector<TrackBuilder::SurfacePiece>& pieces, float at) {
    // Strictly inside: a piece from -1 to 1 covers 0 but not its own edge at 1.
    for (const auto& piece : pieces)
        if (piece.left < at - kEps && piece.right > at + kEps) return true;
    return false;
}

// Another piece starts or ends at `edge`: the surface goes on there, it does not drop away.
bool HasNeighbourAt(const std::vector<TrackBuilder::SurfacePiece>& pieces, float edge) {
    // The piece being asked about is in the list itself and counts once, so a neighbour makes it
    // two. Kind is not compared: where ground meets ice there is no drop.
    int count = 0;
    for (const auto& piece : pieces)
        if (std::abs(piece.left - edge) < kEps || std::abs(piece.right - edge) < kEps) ++count;
    return count > 1;
}

class StripPainter {
  public:
    // The path is sampled only at the strip's two ends and runs straight between them, so a bend
    // is only as smooth as the strips are short.
    StripPainter(const engine::PathCreator& path, const TrackBuilder::SurfaceStrip& strip)
        : p0_(path.GetPointAtDistance(strip.from)),
          p1_(path.GetPointAtDistance(strip.to)),
          r0_(path.GetRotationAtDistance(strip.from) * Vector3(1, 0, 0)),
          r1_(path.GetRotationAtDistance(strip.to) * Vector3(1, 0, 0)) {}

    // Height is added along y itself, even where the path is tilted.
    Vector3 Near(float x, float y = 0) const { return p0_ + r0_ * x + Vector3(0, y, 0); }
    Vector3 Far(float x, float y = 0) const { return p1_ + r1_ * x + Vector3(0, y, 0); }

    // The top between x0 and x1 at height y, facing up.
    void Top(MeshBuilder& b, float x0, float x1, float y, Color color) const {
        b.Quad(Near(x0, y), Far(x0, y), Far(x1, y), Near(x1, y), color);
    }
    void FrostedTop(MeshBuilder& b, float x0, float x1) const {
        // Each triangle has one flat colour, taken from the near corner at x0 or at x1.
        Vector3 a = Near(x0), c = Far(x0), d = Far(x1), e = Near(x1);
        b.Triangle(a, c, d, Frost(a));
        b.Triangle(a, d, e, Frost(e));
    }
    // A wall along the strip at x from y0 down to y1, facing outwards (`side` -1 or +1).
    void Wall(MeshBuilder& b, float x, float top, float bottom, float side, Color color) const {
        if (side < 0)
            b.Quad(Near(x, bottom), Far(x, bottom), Far(x, top), Near(x, top), color);
        else
            b.Quad(Near(x, top), Far(x, top), Far(x, bottom), Near(x, bottom), color);
    }
    // A wall across the track at the near (`far` false) or far end, facing away from the strip.
    void Cap(MeshBuilder& b, float x0, float x1, bool far, Color color) const {
        if (far)
            b.Quad(Far(x0, 0), Far(x0, -kSkirtDepth), Far(x1, -kSkirtDepth), Far(x1, 0), color);
        else
            b.Quad(Near(x0, -kSkirtDepth), Near(x0, 0), Near(x1, 0), Near(x1, -kSkirtDepth), color);
    }

  private:
    Vector3 p0_, p1_, r0_, r1_;
};

void PaintStrip(MeshBuilder& b, const StripPainter& paint, const TrackBuilder::SurfaceStrip& strip,
                const TrackBuilder::SurfaceStrip* before, const TrackBuilder::SurfaceStrip* after,
                const TrackBuilder::SurfacePiece& piece, float halfWidth, int stripIndex) {
    const Palette& palette = PaletteOf(piece.kind);
    bool ice = piece.kind == SurfaceKind::Ice;
    // The middle decides the band, which keeps rounding at the strip's ends from flipping it. From
    // 3 to 4 the middle 3.5 gives floor(1.75) = 1, which is odd, so bandB.
    float mid = (strip.from + strip.to) / 2;
    Color band =
        static_cast<int>(std::floor(mid / kBandLength)) % 2 == 0 ? palette.bandA : palette.bandB;
    bool dropLeft = !HasNeighbourAt(strip.pieces, piece.left);
    bool dropRight = !HasNeighbourAt(strip.pieces, piece.right);
    float inner0 = piece.left + (dropLeft ? kLineWidth : 0);
    float inner1 = piece.right - (dropRight ? kLineWidth : 0);
    // A piece too narrow for its two lines, such as 0.2 against 0.32, splits at its middle: each
    // line gets 0.1 and the band no width.
    if (inner1 <= inner0) inner0 = inner1 = (piece.left + piece.right) / 2;

    // 1. The top: bands (or frost) between painted lines along the edges that drop away.
    if (ice)
        paint.FrostedTop(b, inner0, inner1);
    else
        paint.Top(b, inner0, inner1, 0, band);
    if (dropLeft) paint.Top(b, piece.left, inner0, 0, palette.line);
    if (dropRight) paint.Top(b, inner1, piece.right, 0, palette.line);

    // 2. The kerb on the track's outer edges, alternating every unit.
    Color kerb = stripIndex % 2 == 0 ? Color::white() : Hex("#FF5C9D");
    for (float side : {-1.0f, 1.0f}) {
        float edge = side < 0 ? piece.left : piece.right;
        // With a half width of 3, a piece from -3 to 1 gets a kerb at -3 only; its edge at 1 lies
        // inside the track.
        if (std::abs(std::abs(edge) - halfWidth) > kEps || std::abs(edge) < kEps) continue;
        if ((side < 0) != (edge < 0)) continue;
        float outer = edge + side * kKerbWidth;
        // Top needs the smaller x first to face up, hence the swap on the left.
        paint.Top(b, side < 0 ? outer : edge, side < 0 ? edge : outer, kKerbHeight, kerb);
        paint.Wall(b, edge, kKerbHeight, 0, -side, kerb);
        // This wall reaches from the kerb's top to the skirt's foot, 0.8 in all, which is why the
        // skirts below leave out the track's outer edges.
        paint.Wall(b, outer, kKerbHeight, -kSkirtDepth, side, palette.skirt);
    }

    // 3. Skirts under the drops inside the track (gaps), caps where the surface starts or ends.
    if (dropLeft && std::abs(piece.left + halfWidth) > kEps)
        paint.Wall(b, piece.left, 0, -kSkirtDepth, -1, palette.skirt);
    if (dropRight && std::abs(piece.right - halfWidth) > kEps)
        paint.Wall(b, piece.right, 0, -kSkirtDepth, 1, palette.skirt);
    // Only the middle is looked up in the strips before and after. At either end of the list there
    // is no such strip, and the cap is drawn.
    float middle = (piece.left + piece.right) / 2;
    if (!before || !Touches(before->pieces, middle))
        paint.Cap(b, piece.left, piece.right, false, palette.cap);
    if (!after || !Touches(after->pieces, middle))
        paint.Cap(b, piece.left, piece.right, true, palette.cap);
}

}  // namespace

void BuildTrackLook(const std::vector<TrackBuilder::SurfaceStrip>& strips,
                    const engine::PathCreator& path, float halfWidth, SurfaceKind kind,
                    engine::GameObject& surface) {
    std::map<int, MeshBuilder> chunks;
    for (std::size_t i = 0; i < strips.size(); ++i) {
        const auto& strip = strips[i];
        StripPainter paint(path, strip);
        for (const auto& piece : strip.pieces) {
            // Pieces of the other kind are passed over here but stay in the strip, so they still
            // count as neighbours.
            if (piece.kind != kind) continue;
            // A strip belongs whole to the chunk it starts in: 11.5 gives 0 and 12 gives 1.
            int chunk = static_cast<int>(strip.from / kChunkLength);
            PaintStrip(chunks[chunk], paint, strip, i > 0 ? &strips[i - 1] : nullptr,
                       i + 1 < strips.size() ? &strips[i + 1] : nullptr, piece, halfWidth,
                       static_cast<int>(i));
        }
    }
    auto material =
        std::make_shared<engine::Material>(kind == SurfaceKind::Ice ? "IceLook" : "TrackLook");
    if (kind == SurfaceKind::Ice) material->SetFloat(engine::Material::kGlossiness, 1);
    for (auto& [index, builder] : chunks) {
        engine::GameObject& look =
            engine::CreateGameObject("Look" + std::to_string(index), &surface.transform());
        look.SetLayer(surface.layer());
        look.AddComponent<engine::MeshFilter>(builder.Build(look.name()));
        look.AddComponent<engine::MeshRenderer>(material);
    }
}

}  // namespace art
