/*
 * Draws panel looks in layers and derives variants from them. draw() paints shadow, fill, gloss
 * and border in that order, so each layer covers the ones before it. shaded() and greyed() return
 * changed copies and leave the source look alone, while the button presets share one shape and
 * differ only in fill.
 */
#include "engine/ui/panel_look.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.hpp"

namespace engine {
namespace {

constexpr Rgba BUTTON_OUTLINE = Rgba::hex(0x3b2a1a);
constexpr float BUTTON_BORDER = 5.0f;
constexpr float BUTTON_RADIUS = 26.0f;
constexpr float BUTTON_GLOSS = 0.16f;
// The gloss band: its inset inside the border and its share of the inner height.
constexpr float GLOSS_INSET = 5.0f;
constexpr float GLOSS_HEIGHT = 0.42f;

Rgba shade(Rgba color, float amount) {
    const Rgba toward = amount >= 0.0f ? Rgba::white() : Rgba::black();
    // The target takes the colour's own alpha, so blending leaves transparency unchanged. The
    // amount is capped at 1: -0.28 takes a channel of 0.5 to 0.36, and -3 gives plain black.
    return Rgba::lerp(color, toward.with_alpha(color.a), std::min(std::abs(amount), 1.0f));
}

Rgba grey(Rgba color) {
    const float luma = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
    // Lifted toward the middle so dark and light controls end up alike when disabled.
    const float level = 0.35f + luma * 0.3f;
    return {level, level, level * 0.97f, color.a};
}

PanelLook button_look(Rgba fill) {
    PanelLook look;
    look.fill = fill;
    look.border_width = BUTTON_BORDER;
    look.border_color = BUTTON_OUTLINE;
    look.corner_radius = BUTTON_RADIUS;
    look.shadow = true;
    look.shadow_offset = {0.0f, 6.0f};
    look.shadow_color = {0.0f, 0.0f, 0.0f, 0.3f};
    look.gloss = BUTTON_GLOSS;
    return look;
}

void draw_gloss(Canvas& canvas, const PanelLook& look, const Rect& rect, float radius) {
    const float inset = look.border_width + GLOSS_INSET;
    // A 200 by 100 panel with a border of 5 has an inset of 10, giving a band 180 wide and 80 *
    // 0.42 = 33.6 high.
    const Rect band{rect.position + Vec2{inset, inset},
                    {rect.size.x - 2.0f * inset, (rect.size.y - 2.0f * inset) * GLOSS_HEIGHT}};
    // Small panels can have no room left inside the inset; they go without gloss.
    if (band.size.x <= 0.0f || band.size.y <= 0.0f)
        return;
    // Reducing the radius by the inset keeps the band's corners concentric with the panel's, and
    // half the band's height is the limit for a rounded end.
    const float band_radius = std::min(std::max(radius - inset, 0.0f), band.size.y * 0.5f);
    // Scaling by the fill's alpha lets the gloss fade along with a translucent fill.
    canvas.fill_rounded_rect(band, band_radius, Rgba::white().faded(look.gloss * look.fill.a));
}

}  // namespace

void PanelLook::draw(Canvas& canvas, const Rect& rect) const {
    if (rect.size.x <= 0.0f || rect.size.y <= 0.0f)
        return;
    // Capped at half the shorter side, so a 40 high panel with radius 28 is drawn with 20.
    const float radius = std::min(corner_radius, std::min(rect.size.x, rect.size.y) * 0.5f);
    if (shadow && shadow_color.a > 0.0f) {
        canvas.fill_rounded_rect({rect.position + shadow_offset, rect.size}, radius, shadow_color);
    }
    if (fill.a > 0.0f)
        canvas.fill_rounded_rect(rect, radius, fill);
    if (gloss > 0.0f)
        draw_gloss(canvas, *this, rect, radius);
    if (border_width > 0.0f && border_color.a > 0.0f) {
        // The stroke is centred on its path: inset it so the border stays inside the rect.
        const float half = border_width * 0.5f;
        // The path's radius shrinks with its inset: width 6 and radius 28 give a path 3 inside the
        // rectangle with radius 25, whose outer edge meets the fill's.
        canvas.rounded_rect_outline(rect.grown(-half), std::max(radius - half, 0.0f), border_color,
                                    border_width);
    }
}

PanelLook PanelLook::shaded(float amount) const {
    PanelLook look = *this;
    // Only the fill moves; border, gloss and shadow are carried over as they are.
    look.fill = shade(fill, amount);
    return look;
}

PanelLook PanelLook::greyed() const {
    PanelLook look = *this;
    look.fill = grey(fill);
    look.border_color = grey(border_color);
    look.shadow = false;
    return look;
}

PanelLook PanelLook::notice() {
    return {};
}

PanelLook PanelLook::leaf_button() {
    return button_look(Rgba::hex(0x5fb548));
}

PanelLook PanelLook::leaf_button_pressed() {
    return button_look(Rgba::hex(0x3f8f31));
}

PanelLook PanelLook::stone_button() {
    return button_look(Rgba::hex(0x8d887c));
}

}  // namespace engine
