/*
 * Measures text through the layout and adds the outline on both sides of each axis: a 3-pixel
 * outline adds 6 to width and height.
 */
#include "engine/ui/text_metrics.hpp"

namespace engine {

TextMetrics::TextMetrics(TextMeasurer* measurer) : layout_(measurer ? *measurer : estimate_) {}

Vec2 TextMetrics::block_size(std::string_view text, const TextStyle& style, float wrap_width) {
    const Vec2 outline{2.0f * style.outline_width, 2.0f * style.outline_width};
    return layout_.measure(text, style.size, style.bold, wrap_width) + outline;
}

}  // namespace engine
