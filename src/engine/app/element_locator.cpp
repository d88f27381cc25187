/*
 * Resolves a slash-separated path to an element by comparing names from the end of the path
 * upwards. find() cuts the path once and runs the same depth-first search over the overlays and
 * then the current screen, stopping at the first match. centre_of() turns that match into a point.
 */
#include "engine/app/element_locator.hpp"

#include <vector>

#include "engine/core/stage.hpp"
#include "engine/ui/ui_element.hpp"

namespace engine {
namespace {

std::vector<std::string_view> names_of(std::string_view path) {
    // The pieces are views into `path`, whose text must outlive them. "VBox/ExitButton" gives two
    // names; an empty path gives one empty name.
    std::vector<std::string_view> names;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        names.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return names;
}

// The element's name is the last of `names`, its parent's the one before, and so on.
bool ends_path(const Element& element, const std::vector<std::string_view>& names) {
    const Element* at = &element;
    for (auto name = names.rbegin(); name != names.rend(); ++name, at = at->parent()) {
        // Running out of parents before names is a mismatch, so a path longer than the element's
        // ancestry never matches.
        if (!at || at->name() != *name)
            return false;
    }
    return true;
}

// A hidden element hides what it holds; one on its way out is no longer there.
const Element* first_visible(const Element& element, const std::vector<std::string_view>& names) {
    // Returning here skips the whole subtree, so a visible child of a hidden parent is not found.
    if (!element.visible() || element.is_removal_pending())
        return nullptr;
    // Tested before the children, so a parent wins over a descendant that matches too.
    if (ends_path(element, names))
        return &element;
    for (const auto& child : element.children()) {
        if (const Element* found = first_visible(*child, names))
            return found;
    }
    return nullptr;
}

}  // namespace

const Element* ElementLocator::find(const Stage& stage, std::string_view path) {
    const std::vector<std::string_view> names = names_of(path);
    const std::vector<Element*> overlays = stage.overlays();
    // Walked from the back because the topmost overlay is the last in the list.
    for (auto overlay = overlays.rbegin(); overlay != overlays.rend(); ++overlay) {
        if (const Element* found = first_visible(**overlay, names))
            return found;
    }
    const Element* screen = stage.current_screen();
    return screen ? first_visible(*screen, names) : nullptr;
}

std::optional<Vec2> ElementLocator::centre_of(const Stage& stage, std::string_view path) {
    const Element* element = find(stage, path);
    if (!element)
        return std::nullopt;
    if (const auto* ui = dynamic_cast<const UiElement*>(element))
        return ui->global_rect().center();
    return element->global_position();
}

}  // namespace engine
