#pragma once

#include <string_view>

#include "engine/math/vec2.hpp"
#include "engine/render/approximate_text_measurer.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/render/text_style.hpp"

namespace engine {

class TextMeasurer;

// Text sizes for laying out interface elements, broken into lines as the renderer breaks
// them. It asks the renderer's measurer; without one (some headless set-ups) it estimates.
// An outline adds its width on every side.
class TextMetrics {
public:
    explicit TextMetrics(TextMeasurer* measurer);
    TextMetrics(const TextMetrics&) = delete;
    TextMetrics& operator=(const TextMetrics&) = delete;

    // The size of text wrapped to `wrap_width` as a run of that width would be; 0 does not wrap.
    Vec2 block_size(std::string_view text, const TextStyle& style, float wrap_width = 0.0f);

private:
    ApproximateTextMeasurer estimate_;
    TextLayout layout_;
};

}  // namespace engine
