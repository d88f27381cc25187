#pragma once

#include <string>

#include "engine/render/text_style.hpp"
#include "engine/ui/ui_element.hpp"

namespace engine {

// A run of text placed in its rectangle by its alignment, optionally wrapped to the width.
// An axis the label has no size in takes the text's own size. Lets the pointer through.
class Label : public UiElement {
public:
    explicit Label(std::string name = {}, std::string text = {});

    const std::string& text() const { return text_; }
    void set_text(std::string text);
    const TextStyle& style() const { return style_; }
    void set_font_size(float size);
    void set_color(Rgba color);
    void set_outline(float width, Rgba color);
    void set_outline_size(float width);
    void set_outline_color(Rgba color);
    void set_shadow(bool shadow);
    void set_shadow_color(Rgba color);
    void set_shadow_offset(Vec2 offset);
    void set_bold(bool bold);

    TextAlign align_x() const { return align_x_; }
    TextAlign align_y() const { return align_y_; }
    void set_align(TextAlign x, TextAlign y);
    bool wrap() const { return wrap_; }
    void set_wrap(bool wrap);

    // The text's size; wrapped labels break to their width.
    Vec2 minimum_size() const override;
    // The box the text is laid out in.
    Rect text_box() const;
    void draw(Canvas& canvas) const override;

protected:
    void size_changed() override { measured_ = false; }

private:
    std::string text_;
    TextStyle style_;
    TextAlign align_x_ = TextAlign::begin;
    TextAlign align_y_ = TextAlign::begin;
    bool wrap_ = false;
    // The last measurement, kept until the text, style or width change.
    mutable Vec2 measured_size_;
    mutable const TextMeasurer* measured_with_ = nullptr;
    mutable bool measured_ = false;
};

}  // namespace engine
