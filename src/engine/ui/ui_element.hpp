#pragma once

#include <string>

#include "engine/core/element.hpp"
#include "engine/input/pointer_target.hpp"
#include "engine/math/rect.hpp"

namespace engine {

class ResourceCache;
class TextMeasurer;

// An interface element: the rectangle from (0, 0) to its size in its own coordinates, with a
// pointer rule, a pointer shape and a tooltip. A disabled element takes no pointer input and
// draws dimmed, but still covers what lies below it when it catches input.
class UiElement : public Element, public PointerTarget {
public:
    explicit UiElement(std::string name = {}, PointerRule rule = PointerRule::pass);

    Vec2 size() const { return size_; }
    void set_size(Vec2 size);
    Rect rect() const { return {{}, size_}; }
    // The rectangle in design coordinates; interface elements are not rotated.
    Rect global_rect() const;
    // The least size the content needs; boxes grow their children to it.
    virtual Vec2 minimum_size() const { return {}; }

    PointerRule pointer_rule() const override { return pointer_rule_; }
    void set_pointer_rule(PointerRule rule) { pointer_rule_ = rule; }
    // The chosen shape while enabled, the arrow while disabled.
    PointerShape pointer_shape() const override;
    void set_pointer_shape(PointerShape shape) { pointer_shape_ = shape; }
    const std::string& tooltip() const override { return tooltip_; }
    void set_tooltip(std::string text) { tooltip_ = std::move(text); }
    bool disabled() const { return disabled_; }
    void set_disabled(bool disabled);

    bool hit_test(Vec2 local) const override { return rect().contains(local); }
    void pointer_input(InputEvent& event) final;
    PointerTarget* pointer_target() override;

protected:
    // Pointer input while enabled, in local coordinates.
    virtual void handle_pointer(InputEvent& /*event*/) {}
    virtual void size_changed() {}
    virtual void disabled_changed() {}

    ResourceCache* resources() const;
    TextMeasurer* text_measurer() const;

private:
    Vec2 size_;
    PointerRule pointer_rule_;
    PointerShape pointer_shape_ = PointerShape::arrow;
    std::string tooltip_;
    bool disabled_ = false;
};

}  // namespace engine
