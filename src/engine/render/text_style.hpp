#pragma once

#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"

namespace engine {

enum class TextAlign { begin, center, end };

// Where something of the given alignment starts inside `room` units of free space.
constexpr float align_offset(TextAlign align, float room) {
    switch (align) {
        case TextAlign::begin:
            return 0.0f;
        case TextAlign::center:
            return room * 0.5f;
        case TextAlign::end:
            return room;
    }
    return 0.0f;
}

// How a run of text looks. Text on pictures gets a soft outline or a shadow.
struct TextStyle {
    float size = 36.0f;  // pixel height of the font at design resolution
    Rgba color = Rgba::white();
    float outline_width = 0.0f;
    Rgba outline_color = Rgba::hex(0x3b2a1a);
    bool shadow = false;
    Vec2 shadow_offset{3.0f, 3.0f};
    Rgba shadow_color{0.0f, 0.0f, 0.0f, 0.5f};
    bool bold = false;
};

}  // namespace engine
