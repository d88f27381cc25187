#pragma once

#include <string_view>

#include "engine/math/vec2.hpp"

namespace engine {

// Sizes of text as the renderer's font will draw it, for layout and alignment.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width and height of one line of UTF-8 text at this pixel size.
    virtual Vec2 measure(std::string_view text, float size, bool bold) = 0;
    virtual float line_height(float size) = 0;
};

}  // namespace engine
