#pragma once

#include <vector>

#include "engine/input/input_event.hpp"
#include "engine/input/pointer_shape.hpp"

namespace engine {

class AudioDevice;
class Renderer;

// A backend: where pictures go, where sounds go, where input comes from.
class Platform {
public:
    virtual ~Platform() = default;

    virtual Renderer& renderer() = 0;
    virtual AudioDevice& audio() = 0;
    // Input since the last call, in design coordinates.
    virtual void poll_input(std::vector<InputEvent>& out) = 0;
    // The window was closed.
    virtual bool close_requested() const = 0;
    virtual void set_pointer_shape(PointerShape shape) = 0;
    // Headless runs simulate time: every frame stands for exactly 1/60 s.
    virtual bool is_headless() const = 0;
    // Whether presenting a frame already waits for the display.
    virtual bool has_vsync() const = 0;
    // Something outside the canvas changed what must be shown (resize, exposure).
    virtual bool needs_redraw() = 0;
    // Sleeps until input arrives or `seconds` pass, to idle on a still screen.
    virtual void wait_for_input(double seconds) = 0;
};

}  // namespace engine
