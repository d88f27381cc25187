/*
 * Estimates text size without a font by summing ems per code point: one narrow and one wide
 * character at size 20 measure 31 by 26.
 */
#include "engine/render/approximate_text_measurer.hpp"

#include "engine/render/utf8_text.hpp"

namespace engine {

Vec2 ApproximateTextMeasurer::measure(std::string_view text, float size, bool /*bold*/) {
    float ems = 0.0f;
    for (size_t pos = 0; pos < text.size();) {
        const auto [code_point, length] = Utf8Text::decode(text, pos);
        ems += Utf8Text::is_wide(code_point) ? 1.0f : NARROW_WIDTH;
        pos += length;
    }
    return {ems * size, line_height(size)};
}

}  // namespace engine
