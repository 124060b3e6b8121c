#include "render/ui_mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "render/image_fill.h"
#include "render/shape_slices.h"
#include "render/text_layout.h"

namespace render {
namespace {

glm::vec3 OnScreen(const engine::UiMatrix& m, engine::Vector2 local) {
    engine::Vector2 p = m.Apply(local);
    return {p.x, p.y, 0};
}

// Maps 0..1 across the uv rectangle: unit x 0.25 in a rectangle starting at 0.5 and 0.2 wide gives
// 0.55.
engine::Vector2 Within(const engine::UiRect& uv, engine::Vector2 unit) {
    return {uv.x + unit.x * uv.width, uv.y + unit.y * uv.height};
}

// The sprite's shape kept inside the rectangle, centred.
engine::UiRect FitAspect(const engine::UiRect& rect, float aspect) {
    engine::UiRect fit = rect;
    // The aspect is width over height. A 200 by 100 rectangle with aspect 1 is too wide, so its
    // width shrinks to 100; with aspect 4 its height shrinks to 50 instead. The floor keeps a
    // rectangle of no height from dividing by zero.
    if (rect.width / std::max(rect.height, 1e-6f) > aspect) {
        fit.width = rect.height * aspect;
        fit.x = rect.center().x - fit.width * 0.5f;
    } else {
        fit.height = rect.width / aspect;
        fit.y = rect.center().y - fit.height * 0.5f;
    }
    return fit;
}

// A pressed button reads darker; one that takes no clicks is dimmed and see-through.
constexpr float kPressedShade = 0.8f;
constexpr float kDisabledShade = 0.82f;
constexpr float kDisabledAlpha = 0.75f;
// The shadow falls a little below its shape and is this dark at its heart.
constexpr float kShadowDrop = 0.45f;
constexpr float kShadowAlpha = 0.32f;
constexpr float kShadowReach = 0.66f;
// How far past its rim, in pixels, a shape's edge is smoothed (half a pixel) with a margin.
constexpr float kEdgePixels = 1.5f;

// Screen pixels per local unit along x (UI scales evenly).
float PixelsPerUnit(const engine::UiMatrix& m) {
    // Taking the root of both squares keeps the scale right when the item is rotated: 3 and 4 give
    // 5. The floor keeps the reciprocal in AddShape finite when an item is scaled to nothing.
    return std::max(std::sqrt(m.a * m.a + m.c * m.c), 1e-6f);
}

// The position goes out in screen pixels, but the shape measures stay in local units, as the
// offset from the centre beside the half size. All vertices take the middle of the uv rectangle,
// so the texture adds no picture of its own.
void AddShapeVertex(SpriteMesh& out, const engine::UiMatrix& m, engine::Vector2 local,
                    engine::Vector2 centre, engine::Vector2 half, const glm::vec4& style,
                    const glm::vec4& rim, const glm::vec4& color, engine::UiRect uv,
                    SpriteMode mode) {
    SpriteVertex v{OnScreen(m, local), {uv.center().x, uv.center().y}, color};
    v.shape = {local.x - centre.x, local.y - centre.y, half.x, half.y};
    v.style = style;
    v.rim = rim;
    v.mode = static_cast<float>(mode);
    out.Add(v);
}

// Colour alone, each point's from `colorAt`; see-through colours are blended.
void AddFlat(SpriteMesh& out, const engine::UiMatrix& m, const std::vector<engine::Vector2>& points,
             const std::function<glm::vec4(engine::Vector2)>& colorAt, engine::UiRect uv) {
    for (const engine::Vector2& point : points) {
        glm::vec4 color = colorAt(point);
        SpriteVertex v{OnScreen(m, point), {uv.center().x, uv.center().y}, color};
        v.mode = static_cast<float>(color.a >= 1 ? SpriteMode::Solid : SpriteMode::Flat);
        out.Add(v);
    }
}

// The fill as one rectangle, when it is one (a whole image, or a bar filled along an axis).
std::optional<BoxCell> FillRectangle(const FillShape& fill) {
    if (fill.points.empty()) return std::nullopt;
    BoxCell box{fill.points[0], fill.points[0]};
    for (const engine::Vector2& p : fill.points) {
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    }
    float area = (box.max.x - box.min.x) * (box.max.y - box.min.y);
    if (std::abs(FillArea(fill) - area) > area * 1e-4f) return std::nullopt;
    return box;
}

// A rounded shape: its soft shadow, then its face (the part a fill shows). Both are cut
// into cells, so the distance field runs only near the edge (see shape_slices.h).
void AddShape(const engine::UiDrawItem& item, const ShapeStyle& shape, const FillShape& fill,
              glm::vec4 color, bool pressed, const GlyphSource& font, SpriteMesh& out) {
    const engine::UiRect& rect = item.local;
    engine::Vector2 centre = rect.center(), half{rect.width * 0.5f, rect.height * 0.5f};
    float radius = std::clamp(shape.radius, 0.0f, std::min(half.x, half.y));
    float unitsPerPixel = 1 / PixelsPerUnit(item.screen);
    float band = shape.rimWidth + unitsPerPixel * kEdgePixels;
    engine::UiRect white = font.whiteUv();
    glm::vec4 face = color * ToVec4(shape.fill);
    std::optional<BoxCell> part = FillRectangle(fill);
    // An opaque face hides the middle of its shadow: that part is not drawn.
    bool whole = part && part->min == rect.min() && part->max == rect.max();
    bool hidesShadow = whole && face.a >= 1;
    out.UseTexture(nullptr, true);
    float shadow = pressed ? shape.shadow * 0.4f : shape.shadow;
    if (shadow > 0) {
        engine::Vector2 at{centre.x, centre.y - shadow * kShadowDrop};
        // Two thirds of `shadow` past its box the shadow is under half a level in 255, so
        // drawing further would change no pixel.
        float reach = shadow * kShadowReach + unitsPerPixel;
        engine::Vector2 from{at.x - half.x - reach, at.y - half.y - reach};
        engine::Vector2 to{at.x + half.x + reach, at.y + half.y + reach};
        // Under a face that hides it, the middle is left out; else the middle, where the
        // shadow is at its darkest, is that colour alone.
        engine::UiRect box{at.x - half.x, at.y - half.y, rect.width, rect.height};
        std::vector<BoxCell> cells =
            hidesShadow ? SliceRoundedBox(rect, radius, band, from, to)
                        : SliceRoundedBox(box, radius, shadow + unitsPerPixel, from, to);
        glm::vec4 dark{0.06f, 0.02f, 0.1f, kShadowAlpha * color.a};
        glm::vec4 style{radius, shadow, unitsPerPixel, 0};
        std::vector<engine::Vector2> inside, edge;
        for (const BoxCell& cell : cells) CellTriangles(cell, inside, edge);
        for (const engine::Vector2& point : edge)
            AddShapeVertex(out, item.screen, point, at, half, style, {}, dark, white,
                           SpriteMode::Shadow);
        if (!hidesShadow) AddFlat(out, item.screen, inside, [&](auto) { return dark; }, white);
    }
    glm::vec4 style{radius, shape.rimWidth, unitsPerPixel, shape.gradient};
    if (!part) {
        for (const engine::Vector2& point : fill.points)
            AddShapeVertex(out, item.screen, point, centre, half, style, ToVec4(shape.rim), face,
                           white, SpriteMode::Shape);
        return;
    }
    // The face's gradient is straight along y, so colours at the corners give it exactly.
    auto shaded = [&](engine::Vector2 p) {
        float up = std::clamp((p.y - centre.y) / std::max(half.y, 1e-3f), -1.0f, 1.0f);
        float lift = 1 + shape.gradient * up;
        return glm::vec4(glm::vec3(face) * lift, face.a);
    };
    std::vector<engine::Vector2> inside, edge;
    for (BoxCell cell : SliceRoundedBox(rect, radius, band, rect.min(), rect.max())) {
        BoxCell clipped = cell;
        clipped.min = {std::max(cell.min.x, part->min.x), std::max(cell.min.y, part->min.y)};
        clipped.max = {std::min(cell.max.x, part->max.x), std::min(cell.max.y, part->max.y)};
        if (clipped.max.x <= clipped.min.x || clipped.max.y <= clipped.min.y) continue;
        // A corner the fill cuts is drawn whole by the distance field.
        if (clipped.min != cell.min || clipped.max != cell.max) clipped.rounded = false;
        CellTriangles(clipped, inside, edge);
    }
    for (const engine::Vector2& point : edge)
        AddShapeVertex(out, item.screen, point, centre, half, style, ToVec4(shape.rim), face,
                       white, SpriteMode::Shape);
    AddFlat(out, item.screen, inside, shaded, white);
}

// Drawn at least as large as its texels, each way.
bool Magnified(const engine::UiDrawItem& item, const engine::UiRect& rect, const SpriteLook& look) {
    if (!look.texture) return false;
    float pixels = PixelsPerUnit(item.screen);
    return rect.width * pixels >= look.uv.width * static_cast<float>(look.texture->width()) &&
           rect.height * pixels >= look.uv.height * static_cast<float>(look.texture->height());
}

enum class ButtonState { None, Pressed, Disabled };

ButtonState StateOf(const engine::UiDrawItem& item, const engine::GameObject* pressed) {
    if (!item.image || !item.rect) return ButtonState::None;
    const engine::GameObject& object = item.rect->gameObject();
    const auto* button = object.GetComponent<engine::Button>();
    if (button && !button->interactable()) return ButtonState::Disabled;
    return &object == pressed ? ButtonState::Pressed : ButtonState::None;
}

glm::vec4 Tinted(const engine::Image& image, ButtonState state) {
    glm::vec4 color = ToVec4(image.color());
    if (state == ButtonState::Pressed)
        color = {color.r * kPressedShade, color.g * kPressedShade, color.b * kPressedShade,
                 color.a};
    if (state == ButtonState::Disabled)
        color = {color.r * kDisabledShade, color.g * kDisabledShade, color.b * kDisabledShade,
                 color.a * kDisabledAlpha};
    return color;
}

void AddImage(const engine::UiDrawItem& item, const engine::Image& image, const GlyphSource& font,
              SpriteLibrary& sprites, SpriteMesh& out, ButtonState state) {
    glm::vec4 color = Tinted(image, state);
    if (color.a <= 0) return;
    bool pressed = state == ButtonState::Pressed;
    const SpriteLook* look = sprites.Find(image.sprite());
    engine::UiRect rect = item.local;
    bool shaped = look && look->shape;
    if (look && !shaped && (look->keepAspect || image.preserveAspect()))
        rect = FitAspect(rect, look->aspect);
    FillShape fill = image.type() == engine::ImageType::Filled
                         ? ImageFillShape(rect, image.fillMethod(), image.fillOrigin(),
                                          image.fillAmount(), image.fillClockwise())
                         : ImageFillShape(rect, engine::FillMethod::Horizontal, 0, 1, true);
    if (fill.points.empty()) return;
    if (shaped) {
        AddShape(item, *look->shape, fill, color, pressed, font, out);
        return;
    }
    bool magnified = look && Magnified(item, rect, *look);
    // A round picture's clear corners are left out (read magnified, nothing else reaches there).
    if (magnified && look->reach > 0) {
        std::optional<BoxCell> part = FillRectangle(fill);
        FillShape round = RoundFillShape(rect, look->reach);
        if (part && part->min == rect.min() && part->max == rect.max() && !round.points.empty())
            fill = std::move(round);
    }
    engine::UiRect uv = look ? look->uv : font.whiteUv();
    // A plain rectangle needs no texture: colour alone is the cheapest thing to draw.
    SpriteMode mode = look ? SpriteMode::Plain
                           : (color.a >= 1 ? SpriteMode::Solid : SpriteMode::Flat);
    out.UseTexture(look ? look->texture : nullptr, !look, magnified);
    for (std::size_t i = 0; i < fill.points.size(); ++i) {
        SpriteVertex v{OnScreen(item.screen, fill.points[i]), Within(uv, fill.unit[i]), color};
        v.mode = static_cast<float>(mode);
        out.Add(v);
    }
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
        // The slant is applied in local units, before the matrix, so it turns with the item. With
        // shear 0.2, a corner 10 above the baseline moves 2 to the right and one 5 below it moves
        // 1 to the left.
        auto corner = [&](float x, float y) {
            return OnScreen(item.screen, {x + g.shear * (y - g.baseline), y});
        };
        out.AddQuad({corner(g.rect.xMin(), g.rect.yMin()), corner(g.rect.xMax(), g.rect.yMin()),
                     corner(g.rect.xMax(), g.rect.yMax()), corner(g.rect.xMin(), g.rect.yMax())},
                    g.uv, ToVec4(g.color));
    }
}

}  // namespace

glm::vec4 DrawnImageColor(const engine::UiDrawItem& item, const engine::GameObject* pressed) {
    return item.image ? Tinted(*item.image, StateOf(item, pressed)) : glm::vec4(0);
}

void BuildUiMesh(const std::vector<engine::UiDrawItem>& items, const GlyphSource& font,
                 SpriteLibrary& sprites, SpriteMesh& out, const engine::GameObject* pressed) {
    for (const engine::UiDrawItem& item : items) {
        if (item.image) AddImage(item, *item.image, font, sprites, out, StateOf(item, pressed));
        if (item.text) AddText(item, *item.text, font, out);
    }
}

}  // namespace render
