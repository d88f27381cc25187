#pragma once

#include "engine/math/rect.hpp"
#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"

namespace engine {

class Canvas;

// How a drawn panel looks: a rounded fill with a border inside its rectangle, an optional drop
// shadow below it and an optional gloss band. The default is the notice look: night blue with
// a gold border.
struct PanelLook {
    Rgba fill = Rgba::hex(0x0e131c, 0.94f);
    float border_width = 6.0f;
    Rgba border_color = Rgba::hex(0xf2c751);
    float corner_radius = 28.0f;
    bool shadow = false;
    Vec2 shadow_offset{0.0f, 10.0f};
    Rgba shadow_color{0.0f, 0.0f, 0.0f, 0.35f};
    // Opacity of a soft light band across the upper part: the light from above.
    float gloss = 0.0f;

    void draw(Canvas& canvas, const Rect& rect) const;

    // Fill and border moved toward white (amount > 0) or black (amount < 0).
    PanelLook shaded(float amount) const;
    // The same shape in muted grey, for disabled controls.
    PanelLook greyed() const;

    static PanelLook notice();
    static PanelLook leaf_button();
    static PanelLook leaf_button_pressed();
    static PanelLook stone_button();

    bool operator==(const PanelLook&) const = default;
};

}  // namespace engine
