#pragma once

#include "engine/math/vec2.hpp"

namespace engine {

class Element;
class UiElement;

// What the boxes share about the children they place.
class BoxChild {
public:
    // The child as an interface element when a box places it: visible ones only.
    static UiElement* arranged(Element& child);
    static const UiElement* arranged(const Element& child);
    // The size an element takes in a box: its own, and in an axis it has no size in, the
    // least its content needs (a label's text, an inner box's children).
    static Vec2 extent(const UiElement& element);
};

}  // namespace engine
