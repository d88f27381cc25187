#pragma once

#include "engine/render/text_measurer.hpp"

namespace engine {

// Text sizes without a font: a wide (CJK) character is one em, anything else a little over
// half of one. Headless runs and the fallback when no font is installed use it.
class ApproximateTextMeasurer : public TextMeasurer {
public:
    static constexpr float NARROW_WIDTH = 0.55f;
    static constexpr float LINE_HEIGHT = 1.3f;

    Vec2 measure(std::string_view text, float size, bool bold) override;
    float line_height(float size) override { return LINE_HEIGHT * size; }
};

}  // namespace engine
