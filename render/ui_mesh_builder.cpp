#include "render/ui_mesh_builder.h"

#include <algorithm>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "render/image_fill.h"
#include "render/text_layout.h"

namespace render {
namespace {

glm::vec3 OnScreen(const engine::UiMatrix& m, engine::Vector2 local) {
    engine::Vector2 p = m.Apply(local);
    return {p.x, p.y, 0};
}

engine::Vector2 Within(const engine::UiRect& uv, engine::Vector2 unit) {
    return {uv.x + unit.x * uv.width, uv.y + unit.y * uv.height};
}

// The sprite's shape kept inside the rectangle, centred.
engine::UiRect FitAspect(const engine::UiRect& rect, const engine::Texture& texture) {
    float aspect = static_cast<float>(texture.width()) / static_cast<float>(texture.height());
    engine::UiRect fit = rect;
    if (rect.width / std::max(rect.height, 1e-6f) > aspect) {
        fit.width = rect.height * aspect;
        fit.x = rect.center().x - fit.width * 0.5f;
    } else {
        fit.height = rect.width / aspect;
        fit.y = rect.center().y - fit.height * 0.5f;
    }
    return fit;
}

void AddImage(const engine::UiDrawItem& item, const engine::Image& image, const GlyphSource& font,
              SpriteLibrary& sprites, SpriteMesh& out) {
    glm::vec4 color = ToVec4(image.color());
    if (color.a <= 0) return;
    std::shared_ptr<engine::Texture> texture = sprites.Find(image.sprite());
    engine::UiRect rect = item.local;
    if (texture && image.preserveAspect()) rect = FitAspect(rect, *texture);
    engine::UiRect uv = texture ? engine::UiRect{0, 0, 1, 1} : font.whiteUv();
    FillShape shape = image.type() == engine::ImageType::Filled
                          ? ImageFillShape(rect, image.fillMethod(), image.fillOrigin(),
                                           image.fillAmount(), image.fillClockwise())
                          : ImageFillShape(rect, engine::FillMethod::Horizontal, 0, 1, true);
    if (shape.points.empty()) return;
    out.UseTexture(texture);
    for (std::size_t i = 0; i < shape.points.size(); ++i)
        out.Add({OnScreen(item.screen, shape.points[i]), Within(uv, shape.unit[i]), color});
}

void AddText(const engine::UiDrawItem& item, const engine::Text& text, const GlyphSource& font,
             SpriteMesh& out) {
    TextStyle style;
    style.fontSize = text.fontSize();
    style.alignment = TextAlignment::FromAnchorIndex(static_cast<int>(text.alignment()));
    TextBlock block = LayoutText(text.runs(), font, item.local, style);
    if (block.glyphs.empty()) return;
    out.UseTexture(nullptr);
    for (const PlacedGlyph& g : block.glyphs) {
        if (g.color.a <= 0) continue;
        auto corner = [&](float x, float y) {
            return OnScreen(item.screen, {x + g.shear * (y - g.baseline), y});
        };
        out.AddQuad({corner(g.rect.xMin(), g.rect.yMin()), corner(g.rect.xMax(), g.rect.yMin()),
                     corner(g.rect.xMax(), g.rect.yMax()), corner(g.rect.xMin(), g.rect.yMax())},
                    g.uv, ToVec4(g.color));
    }
}

}  // namespace

void BuildUiMesh(const std::vector<engine::UiDrawItem>& items, const GlyphSource& font,
                 SpriteLibrary& sprites, SpriteMesh& out) {
    for (const engine::UiDrawItem& item : items) {
        if (item.image) AddImage(item, *item.image, font, sprites, out);
        if (item.text) AddText(item, *item.text, font, out);
    }
}

}  // namespace render
