/*
 * Draws a panel's picture, or its panel look when no picture is set or its texture is not
 * available.
 */
#include "engine/ui/panel.hpp"

#include "engine/render/canvas.hpp"

namespace engine {

Panel::Panel(std::string name) : UiElement(std::move(name), PointerRule::catch_input) {}

void Panel::draw(Canvas& canvas) const {
    if (!picture_.empty() && picture_.texture(resources()) != NO_TEXTURE) {
        picture_.draw(canvas, resources(), rect(), Rgba::white());
    } else {
        look_.draw(canvas, rect());
    }
}

}  // namespace engine
