/*
 * Builds vertices for world texts, particles and debug shapes and appends them to meshes the
 * caller owns. Each function selects the null texture before adding geometry and takes its texture
 * coordinates from the font, so letters and plain shapes share one source. Positions are final
 * world coordinates; nothing is kept between calls.
 */
#include "render/world_sprites.h"

#include <algorithm>
#include <numeric>

#include "engine/debug/debug_draw.h"
#include "engine/ui/rich_text.h"
#include "render/text_layout.h"

namespace render {

void AddWorldText(const WorldTextDraw& text, const GlyphSource& font, SpriteMesh& out,
                  const ScreenMapping* screen, glm::vec2 atlasTexels) {
    TextStyle style;
    // The scale is relative to the font's own line height: size 2 with line height 1.25 gives 1.6.
    // The floor avoids dividing by zero.
    style.fontSize = text.fontSize / std::max(font.lineHeight(), 1e-3f);
    style.alignment = TextAlignment::FromAnchorIndex(text.anchor);
    style.wrap = false;
    TextBlock block =
        LayoutText(engine::RichText::Parse(text.text, text.color), font, engine::UiRect{}, style);
    // Slant moves a point sideways in proportion to its distance from the baseline: shear 0.2 at
    // 10 units above shifts x by 2, and points on the baseline stay put.
    auto cornerOf = [&](const PlacedGlyph& g, float x, float y) {
        return glm::vec3(text.model * glm::vec4(x + g.shear * (y - g.baseline), y, 0, 1));
    };
    // One flag covers the whole text, so the first glyph that isn't magnified clears it and ends
    // the loop. Without a screen mapping or glyphs it is false.
    bool magnified = screen && !block.glyphs.empty();
    for (std::size_t i = 0; magnified && i < block.glyphs.size(); ++i) {
        const PlacedGlyph& g = block.glyphs[i];
        glm::vec3 origin = cornerOf(g, g.rect.xMin(), g.rect.yMin());
        magnified = DrawnMagnified(origin, cornerOf(g, g.rect.xMax(), g.rect.yMin()) - origin,
                                   cornerOf(g, g.rect.xMin(), g.rect.yMax()) - origin,
                                   {g.uv.width * atlasTexels.x, g.uv.height * atlasTexels.y},
                                   *screen);
    }
    out.UseTexture(nullptr, false, magnified);
    for (const PlacedGlyph& g : block.glyphs) {
        auto corner = [&](float x, float y) { return cornerOf(g, x, y); };
        out.AddQuad({corner(g.rect.xMin(), g.rect.yMin()), corner(g.rect.xMax(), g.rect.yMin()),
                     corner(g.rect.xMax(), g.rect.yMax()), corner(g.rect.xMin(), g.rect.yMax())},
                    g.uv, ToVec4(g.color));
    }
}

void AddParticles(const std::vector<ParticleDraw>& particles, const CameraView& camera,
                  const GlyphSource& font, SpriteMesh& out) {
    if (particles.empty()) return;
    glm::vec3 forward = camera.forward(), right = camera.right(), up = camera.up();
    // Indices are sorted instead of the particles, so `depth` stays addressable by original index.
    std::vector<std::size_t> order(particles.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<float> depth(particles.size());
    for (std::size_t i = 0; i < particles.size(); ++i)
        depth[i] = glm::dot(particles[i].position - camera.position, forward);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return depth[a] > depth[b]; });
    out.UseTexture(nullptr);
    for (std::size_t i : order) {
        const ParticleDraw& p = particles[i];
        // Depth is measured along the view direction to the particle's centre, so this also drops
        // those behind the camera.
        if (depth[i] <= camera.nearClip) continue;
        auto spot = [&](float across, float high, const glm::vec4& color) {
            glm::vec3 r = right * (across * 0.5f), u = up * (high * 0.5f);
            out.AddQuad(
                {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u},
                font.spotUv(), color);
        };
        glm::vec4 color = ToVec4(p.color);
        if (p.shape == engine::ParticleShape::Sparkle) {
            // A glint: a small bright core and two long thin rays across it.
            spot(p.size * 2.2f, p.size * 0.22f, color);
            spot(p.size * 0.22f, p.size * 2.2f, color);
            // Added last to lie over both rays. Mixing 60% towards white turns a channel of 0.5
            // into 0.8, while alpha is kept.
            spot(p.size * 0.7f, p.size * 0.7f, glm::mix(color, glm::vec4(1, 1, 1, color.a), 0.6f));
        } else {
            spot(p.size, p.size, color);
        }
    }
}

void AddDebugShapes(const GlyphSource& font, SpriteMesh& lines, SpriteMesh& triangles) {
    glm::vec2 white = font.whiteUv().center();
    lines.UseTexture(nullptr);
    for (const engine::DebugLine& line : engine::DebugDraw::lines()) {
        lines.Add({line.from, white, line.color});
        lines.Add({line.to, white, line.color});
    }
    triangles.UseTexture(nullptr);
    for (const engine::DebugMesh& mesh : engine::DebugDraw::meshes()) {
        auto count = static_cast<int>(mesh.vertices.size());
        // One or two leftover indices are ignored: 7 indices give two triangles.
        for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
            int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
            // A bad index drops the whole triangle, keeping the output in complete triples.
            if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
            for (int k : {a, b, c})
                triangles.Add({mesh.vertices[static_cast<std::size_t>(k)], white, mesh.color});
        }
    }
}

}  // namespace render
