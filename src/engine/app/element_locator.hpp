#pragma once

#include <optional>
#include <string_view>

#include "engine/math/vec2.hpp"

namespace engine {

class Element;
class Stage;

// Finds an element on screen by name, as a player would pick it out: the overlays first,
// the topmost first, then the screen; in each, the first visible element in tree order whose
// name, and its parents' names up the tree, end with the path ("ExitButton",
// "VBox/ExitButton"). Input scripts aim at it this way.
class ElementLocator {
public:
    static const Element* find(const Stage& stage, std::string_view path);
    // The centre of the element's rectangle in design pixels, or its position when it has
    // no size; nothing when no such element is on screen.
    static std::optional<Vec2> centre_of(const Stage& stage, std::string_view path);
};

}  // namespace engine
