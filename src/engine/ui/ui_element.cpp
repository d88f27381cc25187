/*
 * Keeps the size and disabled state that interface elements share and passes pointer events on
 * while enabled. Both setters store the new value before calling their hook and skip it when
 * nothing changed.
 */
#include "engine/ui/ui_element.hpp"

#include "engine/core/stage.hpp"

namespace engine {

UiElement::UiElement(std::string name, PointerRule rule)
    : Element(std::move(name)), pointer_rule_(rule) {}

void UiElement::set_size(Vec2 size) {
    if (size == size_)
        return;
    size_ = size;
    size_changed();
}

Rect UiElement::global_rect() const {
    const Transform global = global_transform();
    const Vec2 scale = global.scale();
    // Scale is applied per axis: a 100 by 40 element at scale 2 covers 200 by 80.
    return {global.origin(), {size_.x * scale.x, size_.y * scale.y}};
}

PointerShape UiElement::pointer_shape() const {
    return disabled_ ? PointerShape::arrow : pointer_shape_;
}

void UiElement::set_disabled(bool disabled) {
    if (disabled == disabled_)
        return;
    disabled_ = disabled;
    disabled_changed();
}

void UiElement::pointer_input(InputEvent& event) {
    if (!disabled_)
        handle_pointer(event);
}

PointerTarget* UiElement::pointer_target() {
    return pointer_rule_ == PointerRule::ignore ? nullptr : this;
}

// Null until the element is on a stage, as is text_measurer(), so callers must check.
ResourceCache* UiElement::resources() const {
    return stage() ? stage()->resources() : nullptr;
}

TextMeasurer* UiElement::text_measurer() const {
    return stage() ? stage()->text_measurer() : nullptr;
}

}  // namespace engine
