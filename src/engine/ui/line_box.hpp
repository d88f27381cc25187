#pragma once

#include <string>

#include "engine/render/text_style.hpp"
#include "engine/ui/ui_element.hpp"

namespace engine {

// Lays its visible interface children out one after another along a row or a column, with
// spacing between them; `align` places the whole run along that axis, `cross_align` each
// child across it. A child (or the box) without a size in an axis takes what its content
// needs there. It arranges every frame; arrange() does it at once. Lets the pointer through.
class LineBox : public UiElement {
public:
    enum class Axis { row, column };

    LineBox(std::string name, Axis axis);

    float spacing() const { return spacing_; }
    void set_spacing(float spacing) { spacing_ = spacing; }
    TextAlign align() const { return align_; }
    void set_align(TextAlign align) { align_ = align; }
    TextAlign cross_align() const { return cross_align_; }
    void set_cross_align(TextAlign align) { cross_align_ = align; }

    void arrange();
    // What the children take, spacing included.
    Vec2 minimum_size() const override;

    void entered() override { arrange(); }
    void update(double /*dt*/) override { arrange(); }

private:
    // Along the axis and across it.
    float along(Vec2 v) const { return axis_ == Axis::row ? v.x : v.y; }
    float across(Vec2 v) const { return axis_ == Axis::row ? v.y : v.x; }
    Vec2 compose(float along_axis, float across_axis) const;

    Axis axis_;
    float spacing_ = 16.0f;
    TextAlign align_ = TextAlign::begin;
    TextAlign cross_align_ = TextAlign::center;
};

}  // namespace engine
