/*
 * Draws styled text and measures it lazily. Setters that can change the measured size clear a
 * flag, and the next minimum_size() call measures again and stores the result. text_box() uses
 * that size for an axis the label has no size in, and draw() lays the text out in that box.
 */
#include "engine/ui/label.hpp"

#include "engine/render/canvas.hpp"
#include "engine/ui/text_metrics.hpp"

namespace engine {
namespace {

TextStyle label_style() {
    TextStyle style;
    style.size = 40.0f;
    style.color = Rgba::hex(0xf0f5ff);
    return style;
}

}  // namespace

Label::Label(std::string name, std::string text)
    : UiElement(std::move(name), PointerRule::ignore),
      text_(std::move(text)),
      style_(label_style()) {}

void Label::set_text(std::string text) {
    // Setting the same text again, for instance every frame, keeps the cached measurement.
    if (text == text_)
        return;
    text_ = std::move(text);
    measured_ = false;
}

void Label::set_font_size(float size) {
    style_.size = size;
    measured_ = false;
}

void Label::set_color(Rgba color) {
    // Colours and shadow settings leave the measurement valid, unlike size, outline width, bold
    // and wrap.
    style_.color = color;
}

void Label::set_outline(float width, Rgba color) {
    set_outline_size(width);
    style_.outline_color = color;
}

void Label::set_outline_size(float width) {
    style_.outline_width = width;
    measured_ = false;
}

void Label::set_outline_color(Rgba color) {
    style_.outline_color = color;
}

void Label::set_shadow(bool shadow) {
    style_.shadow = shadow;
}

void Label::set_shadow_color(Rgba color) {
    style_.shadow_color = color;
}

void Label::set_shadow_offset(Vec2 offset) {
    style_.shadow_offset = offset;
}

void Label::set_bold(bool bold) {
    style_.bold = bold;
    measured_ = false;
}

void Label::set_align(TextAlign x, TextAlign y) {
    align_x_ = x;
    align_y_ = y;
}

void Label::set_wrap(bool wrap) {
    wrap_ = wrap;
    measured_ = false;
}

Vec2 Label::minimum_size() const {
    const TextMeasurer* measurer = text_measurer();
    // The measurer is compared as well, so a label measured before the measurer was replaced is
    // measured again.
    if (!measured_ || measured_with_ != measurer) {
        // Zero is passed for unwrapped text, and also for a wrapped label that has no width yet.
        const float wrap_width = wrap_ ? size().x : 0.0f;
        measured_size_ = TextMetrics(text_measurer()).block_size(text_, style_, wrap_width);
        measured_with_ = measurer;
        measured_ = true;
    }
    return measured_size_;
}

Rect Label::text_box() const {
    const Vec2 own = size();
    if (own.x > 0.0f && own.y > 0.0f)
        return rect();
    const Vec2 needed = minimum_size();
    // Each axis falls back on its own: a 300 by 0 label whose text needs 120 by 48 gets a 300 by
    // 48 box at the local origin.
    return {{}, {own.x > 0.0f ? own.x : needed.x, own.y > 0.0f ? own.y : needed.y}};
}

void Label::draw(Canvas& canvas) const {
    if (text_.empty())
        return;
    canvas.text(text_, text_box(), style_, align_x_, align_y_, wrap_);
}

}  // namespace engine
