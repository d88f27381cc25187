#pragma once

#include <sigc++/signal.h>

#include "engine/math/rgba.hpp"
#include "engine/ui/ui_element.hpp"

namespace game {

// The plant picker's ground: it lies under the disc and the cards, shades the map a little
// and takes every pointer input that hits neither, so nothing reaches the map below.
class WheelBackdrop : public engine::UiElement {
public:
    WheelBackdrop();

    engine::Rgba color() const { return color_; }
    void set_color(engine::Rgba color) { color_ = color; }

    void draw(engine::Canvas& canvas) const override;

    // A touch going down or the left button going down on it.
    sigc::signal<void()> pressed;

protected:
    void handle_pointer(engine::InputEvent& event) override;

private:
    engine::Rgba color_ = engine::Rgba::transparent();
};

}  // namespace game
